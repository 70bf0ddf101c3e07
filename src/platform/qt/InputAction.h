#pragma once
#include <string>

#include "platform/Form.h"

namespace temporama {

// One piece of user input, recorded by a form window while Qt delivers its
// events and handed to the InputHandler afterwards, from Yield or RunUntil.
// Handlers may run for a long time and yield again (a script run starts
// from a button click), so they are never called from inside Qt's own event
// delivery: a window or widget may then be destroyed by a handler safely.
struct InputAction {
  enum class Kind {
    Press,       // mouse press on the form's surface at (x, y)
    RightPress,  // secondary mouse button pressed on the form's surface at (x, y)
    Key,         // a key the window's widgets did not take, as `text`
    Move,        // pointer moved over the form's surface to (x, y)
    Drag,        // pointer moved to (x, y) with the primary button held
    Click,       // a button was clicked
    ListClick,   // a list box row was clicked: `row`
    TextEdit,    // the user changed a text box to `text`
    CheckClick,  // the user clicked a check box, now `checked`
    Activate,    // the form's window became the active window
    Close,       // the user asked to close the form's window
  };

  Kind kind = Kind::Press;
  Form* form = nullptr;
  // The control, by name and array index, for control input.
  std::string name;
  int index = 0;
  int x = 0, y = 0;
  int row = -1;
  bool checked = false;
  std::string text;
};

}  // namespace temporama
