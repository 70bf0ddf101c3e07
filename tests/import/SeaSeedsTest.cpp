// Sea seeds that would fall on the land side of the drawn coast at some
// screen height.
#include <gtest/gtest.h>

#include <cmath>

#include "import/Geography.h"
#include "import/LabelGrid.h"

namespace temporama::import {
namespace {

TEST(SeaSeeds, ASeedOnLandOrHuggingASlantingCoastIsUnsafeOneOffshoreIsNot) {
  // A diamond continent around 0E 10N, 30 degrees from its centre to each
  // corner, in a world of water; its coast drawn along the four edges.
  LabelGrid land = LabelGrid::World(0.25);
  for (int j = 0; j < land.height; ++j)
    for (int i = 0; i < land.width; ++i)
      land.At(i, j) = std::abs(land.CentreLon(i)) + std::abs(land.CentreLat(j) - 10) <= 30 ? 0 : LabelGrid::kWater;
  const std::vector<GeoLine> coast = {{"coast", {{30, 10}, {0, 40}, {-30, 10}, {0, -20}, {30, 10}}}};

  const std::vector<LonLat> seeds = {
      {-120, 0},       // open ocean
      {0, 10},         // the middle of the continent
      {15.04, 25.04},  // a few hundredths of a degree off the north-east coast
      {17.5, 27.5},    // three degrees off it
  };
  const std::vector<int> first = FirstUnsafeHeights(seeds, coast, land, 240, 700);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 240);
  EXPECT_GT(first[2], 0);
  EXPECT_EQ(first[3], 0);
}

}  // namespace
}  // namespace temporama::import
