#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Form.h"

namespace temporama {

enum class Pointer { Default, Hourglass };

// What the window system reports to the atlas. Backends update the control
// model first (a check box's state, a list's selection, a text box's text)
// and then call these; they run only inside Ui::Yield or a message box.
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  // A click on a control that is a real widget (button, check box, list box)
  // or, after hit-testing by Form::WindowlessAt, a windowless one.
  virtual void ControlClicked(Form& form, Control& control) = 0;
  // A click on the form's own surface, not on any control.
  virtual void FormClicked(Form& form, int x, int y) = 0;
  virtual void PointerMoved(Form& form, int x, int y) = 0;
  // A click with the secondary (right) mouse button on the form's surface,
  // controls lying over it included.
  virtual void FormRightClicked(Form& form, int x, int y) {
    (void)form;
    (void)x;
    (void)y;
  }
  // The pointer moved to (x, y) with the primary button held (a drag).
  virtual void PointerDragged(Form& form, int x, int y) {
    (void)form;
    (void)x;
    (void)y;
  }
  // A key pressed in the form's window and not taken by one of its widgets,
  // as text: "H", "Ctrl+F", "Left", "PgUp", "Esc", "Space", "Return".
  virtual void KeyPressed(Form& form, const std::string& key) {
    (void)form;
    (void)key;
  }
  virtual void TextChanged(Form& form, Control& control) = 0;
  virtual void FormActivated(Form& form) = 0;
  // The user asked to close the form with its window's close button.
  virtual void CloseRequested(Form& form) = 0;
};

// Everything the window system gives the atlas besides the drawing surface.
// The Qt backend shows the forms it is given; the test fake measures text
// with fixed metrics and plays a scripted user inside Yield.
class Ui {
 public:
  virtual ~Ui() = default;

  // The forms to show, in the order they were made; the backend shows those
  // with `visible` set and keeps its windows in step with the model.
  virtual void AttachForm(Form& form) = 0;
  virtual void DetachForm(Form& form) = 0;
  virtual void SetInputHandler(InputHandler* handler) = 0;

  virtual int ScreenHeight() const = 0;
  // The width a maximised window has on the screen, 0 when not known; the
  // layout is made for the height and centred across a wider screen.
  virtual int ScreenWidth() const { return 0; }
  // Time of day in whole seconds since midnight.
  virtual int TimeOfDay() = 0;
  // Seconds on a clock that only goes forward, for waits of a given length.
  virtual double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Handles pending input and paint events and returns; when nothing is
  // pending it waits at most about a millisecond for something to happen.
  virtual void Yield() = 0;
  // Shows a text with an OK button and returns when it has been dismissed.
  virtual void MessageBox(const std::string& text) = 0;
  virtual TextSize TextExtent(const Font& font, const std::string& text) = 0;
  virtual void SetPointer(Pointer pointer) = 0;
  // Shows the current state of the forms at once.
  virtual void Refresh() = 0;
  // The colour the display shows at a pixel of a picture box painted in
  // `colour`: the colour itself on a true-colour display. A display with
  // fewer colours may show another solid colour or a dither pattern; the
  // display colour check measures it through this.
  // Opens a web address in the user's browser; false when no browser could
  // be started.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual Rgb DisplayedColour(Rgb colour, int x, int y) {
    (void)x;
    (void)y;
    return colour;
  }

  // The picture of a form as its window shows it (its drawing surface with
  // the windowless controls over it: map, labels, icons, captions, date),
  // kept three ways. Each returns true when it was done and false when the
  // user cancelled or it failed; a failure has been told to the user, with
  // its reason. A window system without windows keeps nothing.
  //
  // A PNG file to save a picture in: the user chooses the file, offered
  // `suggestedName` in the last folder used, and one of `sizes` (what each
  // is, the first being the picture as on screen); nullopt when cancelled.
  struct PictureFile {
    std::string path;
    std::size_t size = 0;  // index into `sizes`
  };
  virtual std::optional<PictureFile> AskPictureFile(const std::string& suggestedName,
                                                    const std::vector<std::string>& sizes) {
    (void)suggestedName;
    (void)sizes;
    return std::nullopt;
  }
  // Writes the picture as a PNG file at `path`; an existing file there is
  // replaced only once the whole picture has been written.
  virtual bool SaveFormImage(Form& form, const std::string& path) {
    (void)form;
    (void)path;
    return false;
  }
  // Puts the picture on the clipboard.
  virtual bool CopyFormImage(Form& form) {
    (void)form;
    return false;
  }
  // Prints the picture fitted to the page, with `caption` (the date; may be
  // empty) printed under it, on the printer the user chooses.
  virtual bool PrintFormImage(Form& form, const std::string& caption) {
    (void)form;
    (void)caption;
    return false;
  }
};

}  // namespace temporama
