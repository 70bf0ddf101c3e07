#pragma once
#include <memory>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "platform/Ui.h"

namespace temporama {

// A window system without windows for a second atlas that only draws: text
// is measured by the real window system, so that labels have the sizes of
// the fonts on screen; the clock ticks a second per reading, so that timed
// waits end at once; messages are kept, not shown.
class QuietUi : public Ui {
 public:
  QuietUi(Ui& measure, int screenHeight) : measure_(measure), screenHeight_(screenHeight) {}
  void AttachForm(Form&) override {}
  void DetachForm(Form&) override {}
  void SetInputHandler(InputHandler*) override {}
  int ScreenHeight() const override { return screenHeight_; }
  int TimeOfDay() override { return static_cast<int>(++seconds_ % 86400); }
  void Yield() override {}
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  TextSize TextExtent(const Font& font, const std::string& text) override { return measure_.TextExtent(font, text); }
  void SetPointer(Pointer) override {}
  void Refresh() override {}
  bool OpenUrl(const std::string&) override { return false; }

  std::vector<std::string> messages;

 private:
  Ui& measure_;
  int screenHeight_;
  long long seconds_ = 0;
};

// The map of the run in progress made again for a screen `height` lines
// high: a second atlas on the same data files, started at that height with
// the user's display settings, plays the run quietly from its start to its
// clock. Its main window then shows the map, date label, map labels, icons
// and town markers of that moment at the larger size, for a picture to
// print; the labels' lettering grows with the map, icons and markers keep
// their pixel size, and no caption is shown. The running atlas is not
// touched.
struct MapRemake {
  MapRemake(Ui& measure, int height) : ui(measure, height), atlas(ui) {}
  QuietUi ui;
  Atlas atlas;
};

// Null outside a run, for a height the atlas cannot lay out (240..4320), or
// when the data files cannot be opened again.
std::unique_ptr<MapRemake> RemakeMap(Atlas& running, int height);

}  // namespace temporama
