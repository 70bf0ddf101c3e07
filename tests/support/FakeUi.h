#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace temporama::test {

// A window system for tests: fixed text metrics, a clock that advances with
// every reading and every yield, recorded message boxes, and a scripted user
// that acts inside Yield() (and inside message boxes).
class FakeUi : public Ui {
 public:
  explicit FakeUi(int screenHeight = 480) : screenHeight_(screenHeight) {}

  void AttachForm(Form& form) override;
  void DetachForm(Form& form) override;
  void SetInputHandler(InputHandler* handler) override { handler_ = handler; }

  int ScreenHeight() const override { return screenHeight_; }
  int ScreenWidth() const override { return screenWidth; }
  int TimeOfDay() override;
  double Seconds() override { return static_cast<double>(ticks) / kTicksPerSecond; }
  void Yield() override;
  void MessageBox(const std::string& text) override;
  // Every character is 0.8 x the point size wide and a line is 1.6 x the
  // point size high, rounded to whole pixels.
  TextSize TextExtent(const Font& font, const std::string& text) override;
  void SetPointer(Pointer pointer) override { pointer_ = pointer; }
  void Refresh() override { ++refreshes; }
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return browserAvailable;
  }
  // Keeping a form's picture is recorded as "ask temporama-1453.png: as on
  // screen (640 x 480) | twice as large ...", "save Form1 640x480 kept.png"
  // (the size of the form's surface), "copy Form1" and "print Form1 Oct 1453".
  // The user's answer to the file question is `pictureFile`.
  std::optional<PictureFile> AskPictureFile(const std::string& suggestedName,
                                            const std::vector<std::string>& sizes) override {
    std::string request = "ask " + suggestedName + ":";
    for (std::size_t i = 0; i < sizes.size(); ++i) request += (i ? " | " : " ") + sizes[i];
    KeepPicture(request);
    return pictureFile;
  }
  bool SaveFormImage(Form& form, const std::string& path) override {
    return KeepPicture("save " + form.Name() + " " + std::to_string(form.surface.Width()) + "x" +
                       std::to_string(form.surface.Height()) + " " + path);
  }
  bool CopyFormImage(Form& form) override { return KeepPicture("copy " + form.Name()); }
  bool PrintFormImage(Form& form, const std::string& caption) override {
    return KeepPicture("print " + form.Name() + " " + caption);
  }

  // The width of the screen; 0 (not known) keeps every window at the place
  // the layout gives it.
  int screenWidth = 0;

  // The scripted user: called once per yield; return false to stay idle.
  std::function<void(FakeUi&)> onYield;
  // Called when a message box is shown, after it is recorded.
  std::function<void(FakeUi&, const std::string&)> onMessageBox;

  // Actions of the user, as the window system would deliver them.
  void Click(Form& form, const std::string& control, int index = 0);
  void ClickAt(Form& form, int x, int y);  // hit-tests windowless controls first
  void MoveTo(Form& form, int x, int y);
  void DragTo(Form& form, int x, int y);  // moved with the primary button held
  void RightClickAt(Form& form, int x, int y);
  void PressKey(Form& form, const std::string& key);
  void TypeText(Form& form, const std::string& control, const std::string& text);
  void Activate(Form& form);
  void Close(Form& form);

  std::vector<std::string> messages;
  std::vector<std::string> openedUrls;
  std::vector<std::string> keptPictures;
  std::optional<PictureFile> pictureFile = PictureFile{"kept.png", 0};
  bool browserAvailable = true;
  long long yields = 0;
  int refreshes = 0;
  Pointer pointer_ = Pointer::Default;
  std::vector<Form*> forms;
  // Clock: seconds = ticks / kTicksPerSecond; a time reading costs 1 tick,
  // a yield `ticksPerYield`, so start-up calibration counts
  // kTicksPerSecond / (ticksPerYield + 1) loops per second.
  static constexpr long long kTicksPerSecond = 1000;
  long long ticksPerYield = 9;
  long long ticks = 0;

 private:
  bool KeepPicture(std::string request) {
    keptPictures.push_back(std::move(request));
    return true;
  }

  int screenHeight_;
  InputHandler* handler_ = nullptr;
  bool inUser_ = false;
};

}  // namespace temporama::test
