#include "display/Timeline.h"

#include <algorithm>
#include <cmath>

#include "atlas/MainForm.h"

namespace temporama {
namespace {

const Rgb kSegment[2] = {MakeRgb(40, 48, 96), MakeRgb(64, 72, 128)};
const Rgb kPlayed[2] = {MakeRgb(72, 120, 72), MakeRgb(96, 150, 96)};
const Rgb kEraMark = MakeRgb(200, 200, 200), kCursor = MakeRgb(255, 255, 0);

const char* const kButtons[] = {"TimeBack", "TimePlay", "TimeSpeed", "TimeGoTo"};

}  // namespace

TimelineScale::TimelineScale(std::vector<double> stops, int width) : stops_(std::move(stops)), width_(width) {
  if (stops_.size() < 2) stops_ = {kFullScriptStart, kScriptEnd};
}

int TimelineScale::XOf(double date) const {
  if (!(date > stops_.front())) return 0;
  if (date >= stops_.back()) return std::max(width_ - 1, 0);
  const auto after = std::upper_bound(stops_.begin(), stops_.end(), date);
  const std::size_t segment = static_cast<std::size_t>(after - stops_.begin()) - 1;
  const double within = (date - stops_[segment]) / (stops_[segment + 1] - stops_[segment]);
  const double segments = static_cast<double>(stops_.size() - 1);
  const int x = static_cast<int>(std::floor((static_cast<double>(segment) + within) / segments * width_));
  return std::clamp(x, 0, std::max(width_ - 1, 0));
}

double TimelineScale::DateAt(int x) const {
  if (width_ <= 1 || x <= 0) return stops_.front();
  if (x >= width_ - 1) return stops_.back();
  const double segments = static_cast<double>(stops_.size() - 1);
  const double at = (x + 0.5) / width_ * segments;
  const std::size_t segment = std::min(static_cast<std::size_t>(at), stops_.size() - 2);
  const double within = at - static_cast<double>(segment);
  return stops_[segment] + within * (stops_[segment + 1] - stops_[segment]);
}

TimelineScale MainTimelineScale(Atlas& atlas) {
  std::vector<double> stops = {kFullScriptStart};
  for (std::size_t e = 1; e < atlas.state.form1.EraStart.size(); ++e) {
    const double start = atlas.state.form1.EraStart[e];
    if (std::isfinite(start) && start > kFullScriptStart + 1 && start < kScriptEnd) stops.push_back(start);
  }
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  stops.push_back(kScriptEnd);
  const Control& line = atlas.Ctl("Timeline");
  return TimelineScale(std::move(stops), line.pixels ? line.pixels->Width() : line.width);
}

void LayOutTimeControls(Atlas& atlas) {
  Form& f = atlas.Form1();
  if (!f.Has("Timeline")) {
    Control line = MakePicture("Timeline", 1, 1, false);
    f.Add(line);
    const char* captions[] = {"Back", "Play", "1x", "Go to date"};
    for (int i = 0; i < 4; ++i) {
      Control b = MakeButton(kButtons[i], 0, captions[i], 0, 0, 0, 0);
      b.visible = false;
      f.Add(b);
    }
  }
  const double s = atlas.state.display.ScreenScale;
  const int top = static_cast<int>(std::ceil(atlas.state.display.MapHeight)) + 2;
  const int height = std::max(f.surface.Height() - top - 2, 12);
  const int widths[] = {static_cast<int>(std::lround(40 * s)), static_cast<int>(std::lround(40 * s)),
                        static_cast<int>(std::lround(28 * s)), static_cast<int>(std::lround(64 * s))};
  int left = 2;
  for (int i = 0; i < 4; ++i) {
    Control& b = atlas.Ctl(kButtons[i]);
    b.left = left;
    b.top = top;
    b.width = widths[i];
    b.height = height;
    b.font.points = kSansBold8.points * atlas.state.display.TextScale;
    left += widths[i] + 2;
  }
  Control& line = atlas.Ctl("Timeline");
  line.left = left + 4;
  line.top = top;
  line.width = std::max(static_cast<int>(atlas.state.display.MapWidth) - 2 - line.left, 16);
  line.height = height;
  line.pixels = std::make_shared<Surface>(line.width, line.height);
  atlas.state.form1.TimelineCursorX = -1;
}

void ShowTimeControls(Atlas& atlas, bool shown) {
  if (!atlas.Form1().Has("Timeline")) LayOutTimeControls(atlas);
  atlas.Ctl("Timeline").visible = shown;
  for (const char* name : kButtons) atlas.Ctl(name).visible = shown;
  if (shown) {
    ShowPlayControls(atlas);
    ShowTimelineDate(atlas, true);
  }
}

void ShowTimelineDate(Atlas& atlas, bool force) {
  if (!atlas.Form1().Has("Timeline")) return;
  Control& line = atlas.Ctl("Timeline");
  if (!line.visible || !line.pixels) return;
  const TimelineScale scale = MainTimelineScale(atlas);
  const int cursor = scale.XOf(atlas.state.player.CurrentDate);
  int& drawn = atlas.state.form1.TimelineCursorX;
  if (!force && cursor == drawn) return;
  drawn = cursor;

  Surface& p = *line.pixels;
  p.FillAll(kBlack);
  const int h = p.Height();
  const int barTop = h / 4, barBottom = h - 1 - h / 4;
  const std::vector<double>& stops = scale.Stops();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const int x1 = scale.XOf(stops[i]), x2 = std::max(scale.XOf(stops[i + 1]) - 1, x1);
    for (int x = x1; x <= x2; ++x) {
      const Rgb colour = x < cursor ? kPlayed[i % 2] : kSegment[i % 2];
      for (int y = barTop; y <= barBottom; ++y) p.SetPixel(x, y, colour);
    }
    if (i > 0) p.Line(x1, 0, x1, h - 1, kEraMark);
  }
  for (int dx = -1; dx <= 1; ++dx) p.Line(cursor + dx, 0, cursor + dx, h - 1, kCursor);
}

const std::vector<double>& PlaySpeeds() {
  static const std::vector<double> seconds = {8, 4, 2, 1};
  return seconds;
}

void ShowPlayControls(Atlas& atlas) {
  if (!atlas.Form1().Has("TimePlay")) return;
  const SettingsState& s = atlas.state.settings;
  atlas.Ctl("TimePlay").caption = s.PlaySeconds > 0 ? "Pause" : "Play";
  const int speed = std::clamp(s.PlaySpeed, 0, static_cast<int>(PlaySpeeds().size()) - 1);
  atlas.Ctl("TimeSpeed").caption = std::to_string(1 << speed) + "x";
}

}  // namespace temporama
