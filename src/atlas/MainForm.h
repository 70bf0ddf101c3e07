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
// sizes and lettering grow with it, the button keeps the size the texts'
// scale gives it and stays centred where it was. A scale of 1 gives the
// design.
void PlaceEraScreen(Form& form1, double scale);

// Sizes the texts of the main window for texts `scale` times their design:
// the captions, the date, the map's names, the credit line, the menu's
// titles and buttons, the buttons of a caption and of a run. Lettering and
// fixed sizes are set from the design (a self-sizing label measures its
// text again), so a second call with the same scale changes nothing; a
// scale of 1 gives the design. Places that depend on the screen are left
// to start-up, which calls this first.
void SizeTexts(Ui& ui, Form& form1, double scale);

// Grows a whole form made in design pixels `scale` times: every control's
// place, size and lettering, self-sizing labels measured again, and the
// form's own place and size. For windows as they are made.
void ScaleForm(Ui& ui, Form& form, double scale);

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
