#include "import/LabelPlaces.h"

#include <cmath>

#include "map/Projection.h"

namespace temporama::import {
namespace {

// Screen heights the middles are worked out at: the ends of the range,
// where the lettering stops growing (1080), and heights between.
constexpr int kHeights[] = {480, 600, 720, 768, 864, 900, 960, 1024, 1080, 1200, 1440, 1600, 1800, 2160};
// Average advance of capitals of the label font against its size in
// pixels, narrowest and widest of the fonts the atlas meets.
constexpr double kAdvances[] = {0.60, 0.70};
// The label font: 9 points at 96 dots per inch, growing above 1080 lines.
constexpr double kFontPixels = 12;
constexpr double kMostRoom = 3;  // degrees: more room around the middles counts no more

double Round(double v) { return std::nearbyint(v); }  // the program rounds half to even

}  // namespace

long RegionMask::Count(int i0, int i1, int j0, int j1) const {
  const std::size_t w = static_cast<std::size_t>(width_ + 1);
  auto at = [&](int i, int j) {
    return static_cast<long>(sums_[static_cast<std::size_t>(j) * w + static_cast<std::size_t>(i)]);
  };
  return at(i1 + 1, j1 + 1) - at(i0, j1 + 1) - at(i1 + 1, j0) + at(i0, j0);
}

bool RegionMask::Covers(double west, double east, double south, double north) const {
  if (width_ <= 0) return false;
  // Cells whose centres lie in the rectangle, in mask coordinates.
  int i0 = static_cast<int>(std::ceil((west - west_) / res_ - 0.5)) - i0_;
  int i1 = static_cast<int>(std::floor((east - west_) / res_ - 0.5)) - i0_;
  int j0 = static_cast<int>(std::ceil((north_ - north) / res_ - 0.5)) - j0_;
  int j1 = static_cast<int>(std::floor((north_ - south) / res_ - 0.5)) - j0_;
  // A rectangle narrower than a cell asks for the cell holding it.
  if (i1 < i0) i0 = i1 = static_cast<int>(std::floor(((west + east) / 2 - west_) / res_)) - i0_;
  if (j1 < j0) j0 = j1 = static_cast<int>(std::floor((north_ - (north + south) / 2) / res_)) - j0_;
  if (i0 < 0 || j0 < 0 || i1 >= width_ || j1 >= height_) return false;
  return Count(i0, i1, j0, j1) == static_cast<long>(i1 - i0 + 1) * (j1 - j0 + 1);
}

MiddleRange LabelMiddles(LabelCell cell, std::size_t chars) {
  MiddleRange r{1e9, -1e9, 1e9, -1e9};
  for (int height : kHeights) {
    const MapSize map = MapSizeFor(height);
    const double mapWidth = map.width, mapHeight = map.height, surfaceWidth = map.surfaceWidth;
    const double text = std::max(1.0, height / 1080.0);
    const double left = Round((cell.col - 1) * surfaceWidth / 80), top = Round((cell.row - 1) * height / 24.0);
    const double tall = Round(kFontPixels * text * 1.15);
    for (double advance : kAdvances) {
      const double wide = Round(advance * kFontPixels * text * static_cast<double>(chars));
      const double x = left + wide / 2, y = top + tall / 2;
      const double lon = x / mapWidth * 360 - 180, lat = 80 - y / mapHeight * 140;
      r.west = std::min(r.west, lon);
      r.east = std::max(r.east, lon);
      r.south = std::min(r.south, lat);
      r.north = std::max(r.north, lat);
    }
  }
  return r;
}

double LabelColumns(std::size_t chars) {
  return kAdvances[1] * kFontPixels * static_cast<double>(chars) / 8;  // 8 pixels a column at 480 lines
}

namespace {

// The room, in degrees up to kMostRoom, the region leaves all round the
// label's middles; negative when they leave it.
double Room(const RegionMask& region, const MiddleRange& m, double minMargin) {
  auto covers = [&](double d) { return region.Covers(m.west - d, m.east + d, m.south - d, m.north + d); };
  if (!covers(minMargin)) return -1;
  double room = minMargin;
  for (double d = minMargin + 0.25; d <= kMostRoom && covers(d); d += 0.25) room = d;
  return room;
}

bool Overlaps(LabelCell cell, std::size_t chars, const std::vector<PlacedLabel>& taken) {
  for (const PlacedLabel& t : taken) {
    if (t.cell.row != cell.row) continue;  // a label is lower than a text row at every height
    const double a0 = cell.col, a1 = cell.col + 2 * LabelColumns(chars);
    const double b0 = t.cell.col, b1 = t.cell.col + 2 * LabelColumns(t.chars);
    if (a0 < b1 + 1 && b0 < a1 + 1) return true;
  }
  return false;
}

}  // namespace

bool LabelFits(const RegionMask& region, LabelCell cell, std::size_t chars, double minMargin) {
  return Room(region, LabelMiddles(cell, chars), minMargin) >= 0;
}

std::optional<LabelCell> FitLabel(const RegionMask& region, double nearLon, double nearLat, std::size_t chars,
                                  const std::vector<PlacedLabel>& taken, double minMargin) {
  std::optional<LabelCell> best;
  double bestRoom = -1, bestDistance = 0;
  // Row 24 starts below the map's last line.
  for (int row = 1; row <= 23; ++row)
    for (int col = 1; col <= 80; ++col) {
      const LabelCell cell{row, col};
      const MiddleRange m = LabelMiddles(cell, chars);
      const double room = Room(region, m, minMargin);
      if (room < 0 || Overlaps(cell, chars, taken)) continue;
      const double dx = (m.west + m.east) / 2 - nearLon, dy = (m.south + m.north) / 2 - nearLat;
      const double distance = dx * dx + dy * dy;
      if (!best || room > bestRoom || (room == bestRoom && distance < bestDistance)) {
        best = cell;
        bestRoom = room;
        bestDistance = distance;
      }
    }
  return best;
}

}  // namespace temporama::import
