#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/LabelGrid.h"

namespace temporama::import {

// The cells of one label of a grid, with sums for asking whether a
// rectangle of the map lies wholly on them.
class RegionMask {
 public:
  RegionMask() = default;
  // The cells of `grid` (res, west, north and width of a LabelGrid, cells
  // given apart) holding `label`, within columns i0..i1 and rows j0..j1.
  template <class Cells>
  RegionMask(const LabelGrid& frame, const Cells& cells, std::int32_t label, int i0, int i1, int j0, int j1);
  // Whether every cell whose centre lies in the rectangle holds the label.
  bool Covers(double west, double east, double south, double north) const;
  bool Empty() const { return width_ <= 0; }

 private:
  long Count(int i0, int i1, int j0, int j1) const;  // inclusive, mask coordinates
  double res_ = 1, west_ = -180, north_ = 80;
  int i0_ = 0, j0_ = 0, width_ = 0, height_ = 0;
  std::vector<std::int32_t> sums_;  // (width+1) x (height+1) prefix sums
};

// A map label's place on the 80 x 24 text grid of the map: its top-left
// character cell.
struct LabelCell {
  int row = 0, col = 0;
  std::string Place() const { return "R" + std::to_string(row) + " C" + std::to_string(col); }
};

// The rectangle of the map, in degrees, that holds a label's middle at
// every screen height from 480 to 2160 lines: the label starts at its
// cell's corner, which moves with the map, while its lettering keeps its
// size up to 1080 lines and grows with the screen above.
struct MiddleRange {
  double west = 0, east = 0, south = 0, north = 0;
};
MiddleRange LabelMiddles(LabelCell cell, std::size_t chars);

// Half the width of a label of `chars` characters on the 480-line map, in
// text columns: how far it reaches at the height where it is widest.
double LabelColumns(std::size_t chars);

// A cell for a label of `chars` characters whose middles stay at least
// `minMargin` degrees inside the region, where the region holds the most
// room around them (up to a few degrees), then nearest `near`; labels
// already placed (`taken`, with their lengths) are not overlapped.
struct PlacedLabel {
  LabelCell cell;
  std::size_t chars = 0;
};
std::optional<LabelCell> FitLabel(const RegionMask& region, double nearLon, double nearLat, std::size_t chars,
                                  const std::vector<PlacedLabel>& taken, double minMargin);

// Whether a label at `cell` keeps its middles at least `minMargin` degrees
// inside the region.
bool LabelFits(const RegionMask& region, LabelCell cell, std::size_t chars, double minMargin);

template <class Cells>
RegionMask::RegionMask(const LabelGrid& frame, const Cells& cells, std::int32_t label, int i0, int i1, int j0, int j1)
    : res_(frame.res), west_(frame.west), north_(frame.north) {
  i0 = std::max(i0, 0);
  j0 = std::max(j0, 0);
  i1 = std::min(i1, frame.width - 1);
  j1 = std::min(j1, frame.height - 1);
  if (i1 < i0 || j1 < j0) return;
  i0_ = i0;
  j0_ = j0;
  width_ = i1 - i0 + 1;
  height_ = j1 - j0 + 1;
  sums_.assign(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_ + 1), 0);
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) {
      const std::size_t cell =
          static_cast<std::size_t>(j + j0) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(i + i0);
      const std::int32_t on = cell < cells.size() && static_cast<std::int32_t>(cells[cell]) == label ? 1 : 0;
      const std::size_t w = static_cast<std::size_t>(width_ + 1);
      sums_[(j + 1) * w + (i + 1)] = on + sums_[j * w + (i + 1)] + sums_[(j + 1) * w + i] - sums_[j * w + i];
    }
}

}  // namespace temporama::import
