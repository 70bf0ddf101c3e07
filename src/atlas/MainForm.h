#pragma once
#include <string>

#include "platform/Form.h"
#include "platform/Ui.h"

namespace temporama {

// Adds the design-time controls of the main window `Form1` with their
// looks, design places and sizes in pixels at 96 dots per inch. Start-up
// moves the ones whose places depend on the screen.
void DesignMainForm(Form& form1);

// Sets a control's caption; a self-sizing label takes the size of its text
// (plus its border).
void SetCaption(Ui& ui, Control& control, const std::string& text);

// Names of the standard looks used in several places.
inline const Font kSansBold8{"MS Sans Serif", 8.25, true, false};
inline const Font kSansBold12{"MS Sans Serif", 12, true, false};
inline const Font kSansBoldItalic12{"MS Sans Serif", 12, true, true};
inline const Font kSerifBold12{"Times New Roman", 12, true, false};
inline const Font kSerifBold9{"Times New Roman", 9, true, false};

}  // namespace temporama
