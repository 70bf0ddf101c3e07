/*
 * Checks SnapToCoast, which moves the ends of a segment, given as four coordinates passed by
 * reference, onto the coast of a painted base map. Each table case paints a 60 x 40 surface from a
 * predicate, with StandardColour(9) as sea and black as land. It snaps a copy of the segment and
 * compares all four coordinates at once. The second test paints standard blue as land, which shows
 * that sea is only the colour handed in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "map/BorderTables.h"
#include "map/MapTestSupport.h"

namespace temporama {
namespace {

using maptest::MapAtlas;

struct SnapCase {
  const char* what;
  // Called once for every pixel of the 60 x 40 surface, so the predicate can describe any
  // coastline shape.
  std::function<bool(int x, int y)> sea;  // the base map: sea where true, land elsewhere
  std::array<std::int16_t, 4> segment;    // x1, y1, x2, y2
  // The whole segment after the snap, point 1 and point 2 in the same order as `segment`.
  std::array<std::int16_t, 4> expected;
};

// In the last three cases the snapped end is held to three times the major extent. With extent 5,
// reaching 15 is allowed, but sea first found at 16 would give length 16 > 15, so both ends stay
// where they were.
TEST(SnapToCoast, Cases) {
  const SnapCase cases[] = {
      {"from land, 5 px short of a coast: ends on the first sea pixel",
       [](int x, int) { return x >= 20; },
       {5, 5, 15, 5},
       {5, 5, 20, 5}},
      {"the same walking left", [](int x, int) { return x <= 24; }, {40, 5, 30, 5}, {40, 5, 24, 5}},
      {"the same walking down", [](int, int y) { return y >= 17; }, {5, 2, 5, 12}, {5, 2, 5, 17}},
      {"starting 4 px out at sea: point 1 moves to the last sea pixel",
       [](int x, int) { return x < 10; },
       {6, 5, 20, 5},
       {9, 5, 20, 5}},
      {"sea, land, sea: from the last sea pixel to the first one after the land",
       [](int x, int) { return x < 5 || x >= 16; },
       {2, 5, 12, 5},
       {4, 5, 16, 5}},
      {"crossing a bay: ends at the bay, the rest is dropped",
       [](int x, int) { return x >= 12 && x <= 14; },
       {2, 5, 25, 5},
       {2, 5, 12, 5}},
      {"sloping: the end follows the line", [](int x, int) { return x >= 16; }, {2, 2, 12, 7}, {2, 2, 16, 9}},
      {"steep: the end follows the line", [](int, int y) { return y >= 15; }, {5, 2, 7, 12}, {5, 2, 8, 15}},
      {"no sea within the walk: unchanged", [](int, int) { return false; }, {2, 5, 25, 5}, {2, 5, 25, 5}},
      {"only sea: unchanged", [](int, int) { return true; }, {2, 5, 25, 5}, {2, 5, 25, 5}},
      {"sea 21 px beyond point 2 is out of reach", [](int x, int) { return x >= 31; }, {0, 5, 10, 5}, {0, 5, 10, 5}},
      // The snapped length may be at most three times the major extent.
      {"extent 10, snapped length 30: kept", [](int x, int) { return x >= 30; }, {0, 5, 10, 5}, {0, 5, 30, 5}},
      {"extent 5, snapped length 15: kept", [](int x, int) { return x >= 15; }, {0, 5, 5, 5}, {0, 5, 15, 5}},
      {"extent 5, snapped length 16: initial ends back",
       [](int x, int) { return x >= 16; },
       {0, 5, 5, 5},
       {0, 5, 5, 5}},
  };
  for (const SnapCase& c : cases) {
    // The map and the surface are both 60 x 40, so every painted pixel lies inside the map.
    MapAtlas m(60, 40, 60, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) m.surface().SetPixel(x, y, c.sea(x, y) ? StandardColour(9) : kBlack);
    // The copy keeps `c.segment` intact for the failure message and for comparison with
    // `expected`.
    std::array<std::int16_t, 4> p = c.segment;
    SnapToCoast(m.surface(), StandardColour(9), p[0], p[1], p[2], p[3]);
    EXPECT_EQ(p, c.expected) << c.what << ": got " << p[0] << "," << p[1] << " " << p[2] << "," << p[3];
  }
}

TEST(SnapToCoast, RecognisesSeaByTheMeasuredSeaColour) {
  MapAtlas m(60, 40, 60, 40);
  m.atlas.state.display.SeaColour = MakeRgb(0, 0, 200);
  for (int y = 0; y < 40; ++y) {
    // If any standard blue counted as sea, the walk from x = 15 would stop at this column at x =
    // 20. The expected 25 rules that out.
    m.surface().SetPixel(20, y, StandardColour(9));  // standard blue is not the sea here
    for (int x = 25; x < 60; ++x) m.surface().SetPixel(x, y, MakeRgb(0, 0, 200));
  }
  std::int16_t x1 = 5, y1 = 5, x2 = 15, y2 = 5;
  // The sea colour comes from the display state, not from a fixed standard colour.
  SnapToCoast(m.surface(), m.atlas.state.display.SeaColour, x1, y1, x2, y2);
  EXPECT_EQ(x2, 25);
}

}  // namespace
}  // namespace temporama
