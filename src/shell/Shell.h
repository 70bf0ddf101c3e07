#pragma once
#include "atlas/Atlas.h"
#include "platform/Ui.h"

namespace temporama {

// The application shell: starts the atlas and routes every input of the
// window system to the part that handles it.
class Shell : public InputHandler {
 public:
  explicit Shell(Atlas& atlas) : atlas_(atlas) {}

  // Start-up with the data files in `dataDir` (ending in '/', or empty for
  // the working directory); false when the program must end (the reason has
  // been shown).
  bool StartUp(const std::string& dataDir);
  bool StartUp();  // with the data directory the program finds for itself
  // Why start-up failed, as the message box said it; empty after success.
  const std::string& StartUpFailure() const { return failure_; }
  // True once the user has quit or closed the main window.
  bool QuitRequested() const { return quit_; }

  // Starts the full script at a date of it, or era `era` of the era list
  // (from 1), as the command line asks; false for an era the list lacks.
  void StartAtDate(double date);
  bool StartAtEra(int era);

  void ControlClicked(Form& form, Control& control) override;
  void FormClicked(Form& form, int x, int y) override;
  void PointerMoved(Form& form, int x, int y) override;
  void PointerDragged(Form& form, int x, int y) override;
  void FormRightClicked(Form& form, int x, int y) override;
  void KeyPressed(Form& form, const std::string& key) override;
  void TextChanged(Form& form, Control& control) override;
  void FormActivated(Form& form) override;
  void CloseRequested(Form& form) override;

 private:
  void MainWindowClicked(Control& control);
  void MainWindowKeyPressed(const std::string& key);
  void RunKeyPressed(const std::string& key);
  void MenuKeyPressed(const std::string& key);
  // A date typed in the Go to date box: gone to in a run, else a run of the
  // full script starts there.
  // With `record`, that event's caption is shown first (a search result).
  void GoTo(double date, int record = 0);
  // The timeline under the pointer's column moves the run there.
  void TimelineMoved(int x);
  // The history of the place at a pixel of the map, while a run shows it.
  void PlaceHistoryAt(int x, int y);

  Atlas& atlas_;
  bool quit_ = false;
  bool timelineDrag_ = false;  // the primary button went down on the timeline
  std::string failure_;
};

}  // namespace temporama
