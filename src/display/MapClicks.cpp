#include "display/MapClicks.h"

#include <cmath>
#include <optional>

#include "display/EventDetail.h"
#include "map/Palette.h"
#include "map/Projection.h"

namespace temporama {

bool TownAtMouse(Atlas& atlas) {
  State& s = atlas.state;
  for (int i = 0; i <= s.tables.TownCount && i <= 20; ++i) {
    if (s.tables.TownTable[kMarkerFree][i] != 0 || !atlas.Form1().Has("Town", i)) continue;
    const Control& town = atlas.Ctl("Town", i);
    if (PointInBox(s.player.MouseX, s.player.MouseY, town.left, town.top, town.left + town.width,
                   town.top + town.height)) {
      ShowEventDetail(atlas, s.tables.TownTable[kMarkerEvent][i], 1, 1);
      return true;
    }
  }
  return false;
}

namespace {

// Whether the fill of colour number c shows at (x, y). A dithering display
// shows palette colours as patterns, so the nearest standard colour is
// looked for at the pixel and its four neighbours.
bool ColourMatches(Atlas& atlas, int x, int y, int c) {
  const Surface& surface = atlas.MapSurface();
  if (!atlas.state.display.DitherDetected) return surface.Pixel(x, y) == PaletteColour(c);
  const int base = c - 16 * static_cast<int>(std::floor(c / 16.0));
  Rgb expected = StandardColour(base);
  if (c == 4) expected = StandardColour(12);
  if (c > 7 && expected == StandardColour(7)) expected = StandardColour(15);
  const int dx[] = {0, 0, 0, -1, 1}, dy[] = {0, 1, -1, 0, 0};
  for (int k = 0; k < 5; ++k)
    if (surface.Pixel(x + dx[k], y + dy[k]) == expected) return true;
  return false;
}

double Distance(double dx, double dy) { return std::sqrt(0.8 * dx * dx + dy * dy); }

}  // namespace

RegionFound FindRegion(Atlas& atlas, int x, int y, int lastLookupEvent) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  std::optional<int> nearestMatch, topMatch, nearest;
  double nearestMatchD = 0, nearestD = 0;
  int bestLevel = 0;
  double bestArea = 0;
  for (int i = 0; i <= t.FillTop && i <= 300; ++i) {
    if (t.FillUntil[i] < s.player.CurrentDate) continue;
    const auto& row = t.FillTable[i];
    if (!PointInBox(x, y, row[kFillBoxLeft], row[kFillBoxTop], row[kFillBoxRight], row[kFillBoxBottom])) continue;
    const bool matches = ColourMatches(atlas, x, y, row[kFillColour]);
    const double d = Distance(x - row[kFillIconX], y - row[kFillIconY]);
    if (!nearest || d < nearestD) {
      nearest = i;
      nearestD = d;
    }
    if (!matches) continue;
    if (!nearestMatch || d < nearestMatchD) {
      nearestMatch = i;
      nearestMatchD = d;
    }
    const int level = row[kFillLevel];
    const double area = std::fabs(static_cast<double>(row[kFillBoxRight] - row[kFillBoxLeft]) *
                                  (row[kFillBoxBottom] - row[kFillBoxTop]));
    if (level >= bestLevel && (level > bestLevel || area > bestArea)) {
      topMatch = i;
      bestLevel = level;
      bestArea = area;
    }
  }

  RegionFound found;
  if (topMatch) {
    found.how = RegionFound::How::ColourMatch;
    found.fillRow = *topMatch;
    const int topEvent = t.FillTable[*topMatch][kFillEvent];
    const int nearEvent = t.FillTable[*nearestMatch][kFillEvent];
    if (lastLookupEvent == topEvent && topEvent != nearEvent) found.fillRow = *nearestMatch;
  } else if (atlas.MapSurface().Pixel(x, y) == StandardColour(0)) {
    std::optional<int> hidden;
    double hiddenD = 0;
    for (int k = 0; k <= t.HiddenTop && k <= 30; ++k) {
      if (t.HiddenIcons[kHiddenIconNo][k] <= 0 || !(s.player.CurrentDate < t.HiddenUntil[k])) continue;
      const double d = Distance(x - t.HiddenIcons[kHiddenX][k] + 8, y - t.HiddenIcons[kHiddenY][k] + 8);
      if (!hidden || d < hiddenD) {
        hidden = k;
        hiddenD = d;
      }
    }
    if (!hidden) return found;
    found.how = RegionFound::How::HiddenPlace;
    found.event = t.HiddenIcons[kHiddenEvent][*hidden];
    return found;
  } else if (nearest) {
    found.how = RegionFound::How::NearestBox;
    found.fillRow = *nearest;
  } else {
    return found;
  }
  found.event = t.FillTable[found.fillRow][kFillEvent];
  return found;
}

void RegionLookup(Atlas& atlas, int x, int y) {
  int& last = atlas.state.form1.LastLookupEvent;
  const RegionFound found = FindRegion(atlas, x, y, last);
  if (found.how == RegionFound::How::None) return;
  // A hidden place is shown without becoming the region of the last lookup.
  if (found.how != RegionFound::How::HiddenPlace) last = found.event;
  ShowEventDetail(atlas, found.event, 1, 1);
}

void ClickMap(Atlas& atlas) {
  if (!TownAtMouse(atlas)) atlas.state.player.AwaitingClick = false;
}

void ClickMapLabel(Atlas& atlas, int index) {
  if (!atlas.Form1().Has("State", index)) return;
  const Control& label = atlas.Ctl("State", index);
  RegionLookup(atlas, RoundHalfEven(label.left + label.width / 2.0), RoundHalfEven(label.top + label.height / 2.0));
}

}  // namespace temporama
