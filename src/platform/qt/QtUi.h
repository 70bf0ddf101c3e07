#pragma once
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ui.h"
#include "platform/qt/InputAction.h"

namespace temporama {

class FormWindow;

// The window system on Qt 6 Widgets: one top-level window per attached form
// (FormWindow), kept in step with the model at every Yield and Refresh. Needs
// a QApplication for its whole life.
//
// Input is recorded while Qt delivers events and handed to the
// InputHandler after Qt's processing has returned, in the order it came:
// a handler may run a whole script run and yield again, and may destroy the
// window or widget its input came from.
class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  // A form must be detached before it is destroyed: its window reads it.
  void AttachForm(Form& form) override;
  void DetachForm(Form& form) override;
  void SetInputHandler(InputHandler* handler) override { handler_ = handler; }

  // The primary screen's height in pixels. The environment variable
  // TEMPORAMA_SCREEN_HEIGHT, when set to a whole number from 240 to 4320,
  // replaces it: for tests and for screenshots under a virtual display,
  // where the layout should follow a chosen screen size.
  int ScreenHeight() const override;
  int ScreenWidth() const override;
  // Device pixels per window pixel of the primary screen (2 on a screen Qt
  // scales twice); forms are laid out in device pixels.
  double DeviceRatio() const;
  int TimeOfDay() override;
  void Yield() override;
  void MessageBox(const std::string& text) override;
  TextSize TextExtent(const Font& font, const std::string& text) override;
  void SetPointer(Pointer pointer) override;
  bool OpenUrl(const std::string& url) override;
  void Refresh() override;
  // The file and print dialogs are Qt's; the picture is the one the form
  // shows when it is asked for.
  std::optional<PictureFile> AskPictureFile(const std::string& suggestedName,
                                            const std::vector<std::string>& sizes) override;
  bool SaveFormImage(Form& form, const std::string& path) override;
  bool CopyFormImage(Form& form) override;
  bool PrintFormImage(Form& form, const std::string& caption) override;

  // Handles input until `finished` returns true, which is checked before
  // every wait and after every batch of events. Sleeps while nothing happens.
  void RunUntil(const std::function<bool()>& finished);

  // The window showing a form, or nullptr when the form is not attached.
  FormWindow* WindowOf(const Form& form) const;

 private:
  void SyncAll();
  // Runs a dialog with the arrow pointer: the hourglass is for work in
  // progress, not for a question to the user.
  void WithArrow(const std::function<void()>& dialog);
  // The window a dialog about `form` opens over.
  QWidget* DialogParent(const Form& form) const;
  void Post(InputAction action);
  void Deliver();

  std::vector<std::unique_ptr<FormWindow>> windows_;  // in the order attached
  std::deque<InputAction> queue_;
  InputHandler* handler_ = nullptr;
  QTimer idleTimer_;  // bounds Yield's wait for an event
  bool hourglass_ = false;
  QString saveFolder_;  // where the last picture was saved; empty before the first
};

// The screen height that TEMPORAMA_SCREEN_HEIGHT asks for, or 0 when the
// variable is unset or not a whole number from 240 to 4320.
int ScreenHeightOverride(const char* value);

}  // namespace temporama
