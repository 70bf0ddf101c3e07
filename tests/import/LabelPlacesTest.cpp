// Map labels placed so that their middles stay on their regions.
#include <gtest/gtest.h>

#include <cmath>

#include "import/LabelPlaces.h"

namespace temporama::import {
namespace {

// A 1-degree world with a rectangle of label 7 (west, east, south, north).
struct World {
  LabelGrid grid = LabelGrid(1.0, 360, 140);
  World(double west, double east, double south, double north) {
    for (int j = 0; j < grid.height; ++j)
      for (int i = 0; i < grid.width; ++i) {
        const double lon = grid.CentreLon(i), lat = grid.CentreLat(j);
        grid.At(i, j) = lon > west && lon < east && lat > south && lat < north ? 7 : LabelGrid::kWater;
      }
  }
  RegionMask Mask() const { return RegionMask(grid, grid.cells, 7, 0, grid.width - 1, 0, grid.height - 1); }
};

TEST(LabelPlaces, RegionMaskCoversOnlyRectanglesWhollyOnItsLabel) {
  const World w(10, 30, 0, 20);  // cells with centres 10.5 .. 29.5 E, 0.5 .. 19.5 N
  const RegionMask m = w.Mask();
  const struct {
    double west, east, south, north;
    bool covers;
  } cases[] = {
      {10, 30, 0, 20, true},    {10.2, 10.4, 5, 6, true},  // narrower than a cell: the cell holding it
      {9.4, 12, 5, 6, false},   {12, 30.6, 5, 6, false},   {15, 16, -0.6, 3, false},
      {15, 16, 3, 20.6, false}, {-170, -160, 5, 6, false}, {179, 181, 5, 6, false},  // off the grid
  };
  for (const auto& c : cases)
    EXPECT_EQ(m.Covers(c.west, c.east, c.south, c.north), c.covers)
        << c.west << " " << c.east << " " << c.south << " " << c.north;
}

// The middle of a label at `height` lines as the program places it, with
// the toolkit's text measure (0.62 of the font size per character).
std::pair<double, double> MiddleAt(LabelCell cell, std::size_t chars, int height) {
  const double scale = static_cast<float>(height / 480.0);
  const double mapWidth = 640 * scale - 2, mapHeight = 459 * scale;
  const double text = std::max(1.0, height / 1080.0);
  const double left = std::nearbyint((cell.col - 1) * std::ceil(640 * scale) / 80);
  const double top = std::nearbyint((cell.row - 1) * height / 24.0);
  const double x = left + std::lround(0.62 * 12 * text * static_cast<double>(chars)) / 2.0;
  const double y = top + std::lround(12 * text * 1.15) / 2.0;
  return {x / mapWidth * 360 - 180, 80 - y / mapHeight * 140};
}

TEST(LabelPlaces, AFittedLabelsMiddleStaysOnItsRegionAtEveryScreenHeight) {
  const struct {
    double west, east, south, north;
    std::size_t chars;
  } cases[] = {{0, 40, 20, 40, 8}, {-120, -60, 30, 60, 14}, {100, 118, -30, -20, 5}, {20, 60, 40, 52, 12}};
  for (const auto& c : cases) {
    const World w(c.west, c.east, c.south, c.north);
    const std::optional<LabelCell> cell =
        FitLabel(w.Mask(), (c.west + c.east) / 2, (c.south + c.north) / 2, c.chars, {}, 0.75);
    ASSERT_TRUE(cell) << c.west << " " << c.chars;
    EXPECT_TRUE(LabelFits(w.Mask(), *cell, c.chars, 0.75));
    for (int height = 480; height <= 2160; ++height) {
      const auto [lon, lat] = MiddleAt(*cell, c.chars, height);
      EXPECT_GT(lon, c.west + 0.5) << cell->Place() << " at " << height;
      EXPECT_LT(lon, c.east - 0.5) << cell->Place() << " at " << height;
      EXPECT_GT(lat, c.south + 0.5) << cell->Place() << " at " << height;
      EXPECT_LT(lat, c.north - 0.5) << cell->Place() << " at " << height;
    }
  }
}

TEST(LabelPlaces, ALongNameFindsNoPlaceWhereAShortOneDoesAndLabelsDoNotOverlap) {
  const World w(0, 30, 20, 40);
  EXPECT_FALSE(FitLabel(w.Mask(), 15, 30, 27, {}, 0.75));  // drifts more than the region is wide
  const std::optional<LabelCell> first = FitLabel(w.Mask(), 15, 30, 6, {}, 0.75);
  ASSERT_TRUE(first);
  const std::optional<LabelCell> second = FitLabel(w.Mask(), 15, 30, 6, {{*first, 6}}, 0.75);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->row != first->row || std::abs(second->col - first->col) >= 2 * LabelColumns(6))
      << first->Place() << " and " << second->Place();
  // A region on no cell of the grid holds no label, nor does an empty mask.
  EXPECT_FALSE(FitLabel(RegionMask(), 15, 30, 6, {}, 0.75));
}

}  // namespace
}  // namespace temporama::import
