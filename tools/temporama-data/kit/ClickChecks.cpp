#include "kit/ClickChecks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "datafiles/Codepage.h"
#include "datafiles/Readers.h"
#include "display/MapClicks.h"
#include "kit/Dates.h"
#include "kit/HeadlessPlay.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "shell/MainMenu.h"

namespace temporama::kit {
namespace {

// Points looked up per fill: enough to find a patch of another region's
// box over it without a lookup at every pixel.
constexpr std::size_t kSamplesPerFill = 24;

std::string Title(Atlas& atlas, int record) {
  NameRecord name;
  return Cp1252ToUtf8(ReadNameRecord(atlas.files.NameFile, record, name));
}

const char* HowText(RegionFound::How how) {
  switch (how) {
    case RegionFound::How::None:
      return "nothing";
    case RegionFound::How::ColourMatch:
      return "a live fill of that colour";
    case RegionFound::How::NearestBox:
      return "the nearest fill's box: no live fill of that colour is there";
    case RegionFound::How::HiddenPlace:
      return "the nearest place without an icon";
  }
  return "";
}

// The pixels of the fill's region as it shows now: its colour, 4-connected
// to its seed, inside its box. Empty when the seed shows another colour
// (painted over since).
std::vector<PixelPoint> VisibleRegion(Atlas& atlas, int row) {
  const auto& fill = atlas.state.tables.FillTable[static_cast<std::size_t>(row)];
  EventRecord event;
  if (!ReadEventRecord(atlas.files.EventFile, fill[kFillEvent], event, atlas.state.files.RecordsScrambled)) return {};
  const PixelPoint seed = ProjectPoint(atlas.state, event.Lat, event.Lon);
  const Surface& map = atlas.MapSurface();
  const Rgb colour = PaletteColour(fill[kFillColour]);
  const int left = std::min(fill[kFillBoxLeft], fill[kFillBoxRight]),
            right = std::max(fill[kFillBoxLeft], fill[kFillBoxRight]);
  const int top = std::min(fill[kFillBoxTop], fill[kFillBoxBottom]),
            bottom = std::max(fill[kFillBoxTop], fill[kFillBoxBottom]);
  const auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  if (!inside(seed.x, seed.y) || map.Pixel(seed.x, seed.y) != colour) return {};
  const int width = right - left + 1;
  std::vector<char> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top + 1), 0);
  const auto index = [&](int x, int y) {
    return static_cast<std::size_t>(y - top) * width + static_cast<std::size_t>(x - left);
  };
  std::vector<PixelPoint> region{seed}, stack{seed};
  seen[index(seed.x, seed.y)] = 1;
  while (!stack.empty()) {
    const PixelPoint p = stack.back();
    stack.pop_back();
    const PixelPoint next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const PixelPoint& n : next) {
      if (!inside(n.x, n.y) || seen[index(n.x, n.y)] || map.Pixel(n.x, n.y) != colour) continue;
      seen[index(n.x, n.y)] = 1;
      region.push_back(n);
      stack.push_back(n);
    }
  }
  // In reading order, so that evenly spaced samples spread over the region.
  std::sort(region.begin(), region.end(),
            [](PixelPoint a, PixelPoint b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  return region;
}

// What one fill, or one label, opens instead of itself, over the dates
// where it does.
struct Finding {
  std::vector<double> dates;
  std::size_t wrong = 0, sampled = 0;
  PixelPoint at;
  RegionFound::How how = RegionFound::How::None;
};

std::string DatesText(const std::vector<double>& dates) {
  std::string text;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (i == 6 && dates.size() > 7) return text + " and " + std::to_string(dates.size() - 6) + " more";
    text += (i == 0 ? "" : ", ") + FormatDate(static_cast<float>(dates[i]));
  }
  return text;
}

std::string At(PixelPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Findings keyed by (fill record, record opened) and (label text, record opened).
using FillFindings = std::map<std::pair<int, int>, Finding>;
using LabelFindings = std::map<std::pair<std::string, int>, Finding>;

// Samples points of every live titled fill and looks each up as a click
// would; returns how many points were looked up.
std::size_t CheckFillClicks(Atlas& atlas, double now, FillFindings& fills) {
  const TablesState& t = atlas.state.tables;
  std::size_t looked = 0;
  for (int row = 0; row <= t.FillTop && row <= 300; ++row) {
    if (t.FillUntil[static_cast<std::size_t>(row)] < now) continue;
    const int record = t.FillTable[static_cast<std::size_t>(row)][kFillEvent];
    const std::string title = Title(atlas, record);
    if (title.empty()) continue;
    const std::vector<PixelPoint> region = VisibleRegion(atlas, row);
    const std::size_t step = std::max<std::size_t>(1, region.size() / kSamplesPerFill);
    std::map<int, Finding> wrong;
    std::size_t sampled = 0;
    for (std::size_t k = step / 2; k < region.size(); k += step) {
      ++sampled;
      const RegionFound found = FindRegion(atlas, region[k].x, region[k].y);
      if (found.how != RegionFound::How::None && Title(atlas, found.event) == title) continue;
      Finding& f = wrong[found.event];
      if (f.wrong++ == 0) {
        f.at = region[k];
        f.how = found.how;
      }
    }
    looked += sampled;
    for (auto& [opened, f] : wrong) {
      Finding& all = fills[{record, opened}];
      if (all.dates.empty()) {
        all.at = f.at;
        all.how = f.how;
      }
      all.dates.push_back(now);
      all.wrong += f.wrong;
      all.sampled += sampled;
    }
  }
  return looked;
}

// A click on a map label looks up the region under its centre.
void CheckLabelClicks(Atlas& atlas, double now, LabelFindings& labels) {
  const TablesState& t = atlas.state.tables;
  for (int i = 0; i <= t.LabelCount && i <= 20; ++i) {
    if (t.LabelFree[static_cast<std::size_t>(i)] != 0 || !atlas.Form1().Has("State", i)) continue;
    const Control& label = atlas.Ctl("State", i);
    const PixelPoint centre{RoundHalfEven(label.left + label.width / 2.0),
                            RoundHalfEven(label.top + label.height / 2.0)};
    const RegionFound found = FindRegion(atlas, centre.x, centre.y);
    // A label names its region as the map writes names: in capitals.
    NameRecord name;
    const bool ownRegion =
        found.how != RegionFound::How::None &&
        Cp1252ToUtf8(UpperCp1252(ReadNameRecord(atlas.files.NameFile, found.event, name))) == label.caption;
    if (label.caption.empty() || found.how == RegionFound::How::ColourMatch || ownRegion) continue;
    Finding& f = labels[{label.caption, found.event}];
    if (f.dates.empty()) {
      f.at = centre;
      f.how = found.how;
    }
    f.dates.push_back(now);
  }
}

// A name as the map writes it: in capitals.
std::string Capitals(const std::string& utf8) {
  const std::optional<std::string> bytes = Utf8ToCp1252(utf8);
  return bytes ? Cp1252ToUtf8(UpperCp1252(*bytes)) : utf8;
}

// A map label lies on its region: the colour of the live titled fill or
// Key line of its name shows under its middle (or a pixel beside it, where
// a border line runs). Labels whose name no live fill or Key line has are
// reported too: nothing tells the reader which region they name.
void CheckLabelRegions(Atlas& atlas, double now, LabelFindings& labels) {
  const TablesState& t = atlas.state.tables;
  const Surface& map = atlas.MapSurface();
  for (int i = 0; i <= t.LabelCount && i <= 20; ++i) {
    if (t.LabelFree[static_cast<std::size_t>(i)] != 0 || !atlas.Form1().Has("State", i)) continue;
    const Control& label = atlas.Ctl("State", i);
    if (label.caption.empty()) continue;
    std::set<Rgb> colours;
    for (int row = 0; row <= t.FillTop && row <= 300; ++row) {
      const auto& fill = t.FillTable[static_cast<std::size_t>(row)];
      if (t.FillUntil[static_cast<std::size_t>(row)] < now) continue;
      const std::string title = Title(atlas, fill[kFillEvent]);
      if (!title.empty() && Capitals(title) == label.caption) colours.insert(PaletteColour(fill[kFillColour]));
    }
    for (std::size_t k = 0; k < t.KeyColour.size(); ++k)
      if (t.KeyColour[k] >= 0 && t.KeyColour[k] <= 95 && Capitals(t.KeyName[k]) == label.caption)
        colours.insert(PaletteColour(t.KeyColour[k]));
    const PixelPoint centre{RoundHalfEven(label.left + label.width / 2.0),
                            RoundHalfEven(label.top + label.height / 2.0)};
    bool onRegion = false;
    for (int dy = -1; dy <= 1 && !onRegion; ++dy)
      for (int dx = -1; dx <= 1 && !onRegion; ++dx) {
        const int x = centre.x + dx, y = centre.y + dy;
        onRegion = x >= 0 && y >= 0 && x < map.Width() && y < map.Height() && colours.count(map.Pixel(x, y));
      }
    if (onRegion) continue;
    Finding& f = labels[{label.caption, colours.empty() ? -1 : 0}];
    if (f.dates.empty()) f.at = centre;
    f.dates.push_back(now);
  }
}

std::string OpenedText(Atlas& atlas, int record) {
  return record == 0 ? "nothing" : "'" + Title(atlas, record) + "' (record " + std::to_string(record) + ")";
}

}  // namespace

std::vector<Problem> CheckClicks(const std::string& dir, const std::vector<int>& screenHeights,
                                 const std::vector<double>& dates) {
  std::vector<Problem> problems;
  for (int height : screenHeights) {
    HeadlessAtlas headless(dir, height);
    if (!headless.Started()) return problems;  // the play checks report why
    Atlas& atlas = headless.GetAtlas();
    FillFindings fills;
    LabelFindings labels, offRegion;
    std::size_t looked = 0;
    double lastClock = 0;
    for (std::size_t d = 0; d < dates.size(); ++d) {
      if (d == 0)
        headless.Seek(kFullScriptStart, dates[d]);
      else
        headless.Seeker()->Seek(dates[d]);
      if (!atlas.state.player.ScriptRunning) break;
      const double now = atlas.state.player.CurrentDate;
      // Two dates between the same ticks show one map.
      if (d > 0 && now == lastClock) continue;
      lastClock = now;
      looked += CheckFillClicks(atlas, now, fills);
      CheckLabelClicks(atlas, now, labels);
      CheckLabelRegions(atlas, now, offRegion);
    }
    const std::string screen = " (screen height " + std::to_string(height) + ")";
    for (const auto& [key, f] : fills)
      problems.push_back({"history1.dat", key.first,
                          "a click on '" + Title(atlas, key.first) + "' opens " + OpenedText(atlas, key.second) +
                              " at " + std::to_string(f.wrong) + " of " + std::to_string(f.sampled) +
                              " points looked up, e.g. " + At(f.at) + ", by " + HowText(f.how) + ", at " +
                              DatesText(f.dates) + screen});
    for (const auto& [key, f] : labels)
      problems.push_back({"history1.dat", 0,
                          "a click on the map label '" + key.first + "' at " + At(f.at) + " opens " +
                              OpenedText(atlas, key.second) + " by " + HowText(f.how) + ", at " + DatesText(f.dates) +
                              screen});
    for (const auto& [key, f] : offRegion)
      problems.push_back(
          {"history1.dat", 0,
           "the map label '" + key.first + "' at " + At(f.at) +
               (key.second < 0 ? " names no live titled fill or Key line" : " lies off the colour of its region") +
               ", at " + DatesText(f.dates) + screen});
    std::fprintf(stderr, "check: clicks at screen height %d: %zu points of live fills looked up at %zu dates\n", height,
                 looked, dates.size());
  }
  return problems;
}

}  // namespace temporama::kit
