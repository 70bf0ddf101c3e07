#pragma once
#include <string>

#include "platform/Form.h"
#include "platform/Ui.h"

namespace temporama {

// Names of the standard looks used in several places.
inline const Font kSansBold8{"MS Sans Serif", 8.25, true, false};
inline const Font kSansBold12{"MS Sans Serif", 12, true, false};
inline const Font kSansBoldItalic12{"MS Sans Serif", 12, true, true};
inline const Font kSerifBold12{"Times New Roman", 12, true, false};
inline const Font kSerifBold9{"Times New Roman", 9, true, false};

// Adds the design-time controls of the main window `Form1` with their
// looks, design places and sizes in pixels at 96 dots per inch. Start-up
// moves the ones whose places depend on the screen.
void DesignMainForm(Form& form1);

// Places the era screen (its title, the lists of dates and eras, the hint
// and Cancel) for a screen `scale` times the designed 480 lines: places,
// sizes and lettering grow with it, the button keeps its size and stays
// centred where it was. A scale of 1 gives the design.
void PlaceEraScreen(Form& form1, double scale);

// Design-time controls with the properties every form sets.
Control MakeLabel(std::string name, int index, std::string caption, Font font, Rgb fore, Rgb back, bool transparent,
                  Align align, int left, int top, int width, int height);
Control MakeButton(std::string name, int index, std::string caption, int left, int top, int width, int height,
                   Font font = kSansBold8);
// A hidden picture box whose own pixels fill the inside of its border.
Control MakePicture(std::string name, int width, int height, bool border);
// A list box on white, in the dialogs' lettering.
Control MakeListBox(std::string name, int left, int top, int width, int height);
// A one-line text box on white, in the dialogs' lettering.
Control MakeTextBox(std::string name, int left, int top, int width, int height);

// Sets a control's caption; a self-sizing label takes the size of its text
// (plus its border).
void SetCaption(Ui& ui, Control& control, const std::string& text);

}  // namespace temporama
