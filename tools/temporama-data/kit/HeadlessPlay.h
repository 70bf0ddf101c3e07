#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "kit/ShownMap.h"
#include "platform/Ui.h"
#include "script/ScriptSeeker.h"

namespace temporama::kit {

// A window system with no windows, for playing the script in a tool: text
// measured with fixed metrics close to the fonts the program uses, captions
// answered at once, a clock that makes every timed wait empty, and message
// boxes recorded instead of shown.
class HeadlessUi : public Ui {
 public:
  explicit HeadlessUi(int screenHeight) : screenHeight_(screenHeight) {}
  void AttachForm(Form&) override {}
  void DetachForm(Form&) override {}
  void SetInputHandler(InputHandler*) override {}
  int ScreenHeight() const override { return screenHeight_; }
  int TimeOfDay() override { return static_cast<int>(++seconds_ % 86400); }
  void Yield() override;
  void MessageBox(const std::string& text) override { messages.push_back(text); }
  TextSize TextExtent(const Font& font, const std::string& text) override;
  void SetPointer(Pointer) override {}
  bool OpenUrl(const std::string&) override { return false; }
  void Refresh() override {}

  // Measures text instead of the fixed metrics when set (render uses the
  // real fonts).
  std::function<TextSize(const Font&, const std::string&)> measure;
  // The player is stopped once its clock reaches this date.
  double stopAt = 1e9;
  Atlas* atlas = nullptr;
  std::vector<std::string> messages;

 private:
  int screenHeight_;
  long long seconds_ = 0;
};

// A fill that painted nearly all of its box: its region's borders probably
// leave a gap.
struct SuspectFill {
  int record = 0;
  double date = 0;
  std::size_t painted = 0, boxArea = 0;
};

struct PlayReport {
  bool started = false;
  std::vector<std::string> messages;   // message boxes, in order
  std::vector<int> firstTickCaptions;  // records captioned during the first tick
  std::vector<SuspectFill> suspectFills;
  long long fills = 0;
  double endDate = 0;
  ShownMap baseMap;            // the map before the first event
  std::vector<ShownMap> maps;  // at each date asked for, with every event up to it played
};

// The atlas started on the data files in `dir` with the headless window
// system; Play runs the script from `start` until the clock reaches
// `stopAt` (or its end) and leaves the map as it then is. The map is kept
// at each of `mapDates` (ascending, none before `start`) that the run reaches.
class HeadlessAtlas {
 public:
  HeadlessAtlas(const std::string& dir, int screenHeight);
  PlayReport Play(double start, double stopAt, const std::vector<double>& mapDates = {});
  bool Started() const { return started_; }
  // What start-up showed (a missing file).
  const std::vector<std::string>& StartMessages() const { return startMessages_; }
  ~HeadlessAtlas();
  // The run from `start` to the end of the script sought to `date`
  // (ScriptSeeker): the map as a play of that run shows it once its clock
  // has first reached the date.
  PlayReport Seek(double start, double date);
  Atlas& GetAtlas() { return atlas_; }
  HeadlessUi& GetUi() { return ui_; }
  // The seeker of the last Seek (null before), for further seeks.
  ScriptSeeker* Seeker() { return seeker_.get(); }

 private:
  HeadlessUi ui_;
  Atlas atlas_;
  bool started_ = false;
  std::vector<std::string> startMessages_;
  std::unique_ptr<ScriptSeeker> seeker_;
};

}  // namespace temporama::kit
