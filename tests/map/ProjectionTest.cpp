#include "map/Projection.h"

#include <gtest/gtest.h>

#include "atlas/State.h"

namespace temporama {
namespace {

State WorldView(double mapWidth = 638, double mapHeight = 459) {
  State s;
  s.display.MapWidth = mapWidth;
  s.display.MapHeight = mapHeight;
  SetUpView(s.view);
  return s;
}

TEST(Projection, SetUpViewDerivesTheEdges) {
  State s = WorldView();
  EXPECT_EQ(s.view.EdgeWest, 180);
  EXPECT_EQ(s.view.EdgeEast, -180);
  EXPECT_EQ(s.view.EdgeNorth, 80);
  EXPECT_EQ(s.view.EdgeSouth, -60);
}

TEST(Projection, MapSizeIsWorkedOutInSinglePrecision) {
  struct Case {
    int screenHeight;
    double width, height;
    int surfaceWidth;
  };
  const Case cases[] = {
      {480, 638, 459, 640},
      {1080, 1438, 1032.75, 1440},
      // 768 / 480 is 1.6000000238 as a float: 640 times it is 1024.0000153 in
      // double precision, but exactly 1024 in single, so the map is 1022
      // wide and its surface 1024 (not 1025).
      {768, 1022, 734.4000244140625, 1024},
      {240, 318, 229.5, 320},
  };
  for (const Case& c : cases) {
    const MapSize m = MapSizeFor(c.screenHeight);
    EXPECT_EQ(m.width, c.width) << c.screenHeight;
    EXPECT_EQ(m.height, c.height) << c.screenHeight;
    EXPECT_EQ(m.surfaceWidth, c.surfaceWidth) << c.screenHeight;
    EXPECT_EQ(m.scale, static_cast<float>(c.screenHeight / 480.0)) << c.screenHeight;
  }
}

TEST(Projection, PointsOnA638By459Map) {
  struct Case {
    double mapWidth, lat, lon;
    int x, y, offView;
  };
  const Case cases[] = {
      {638, 80, 180, 0, 0, 0},           // top-left corner
      {638, -60, -180, 638, 459, 0},     // bottom-right corner: edges are inside
      {638, 0, 0, 319, 262, 0},          // y = 262.29 rounded down
      {638, 0, -181, 639, 262, 1},       // just east of the right edge
      {638, 81, 0, 319, -4, 1},          // y = -3.28 rounds down to -4
      {638, -60.0001, 0, 319, 459, 1},   // just south of the bottom edge
      {360, 0, -31820.5, 3000, 262, 1},  // x = 32000.5 becomes 3000
      {360, 0, -31820, 32000, 262, 1},   // x = 32000 exactly is kept
      {360, 0, 180.5, -1, 262, 1},       // x = -0.5 rounds down to -1
  };
  for (const Case& c : cases) {
    State s = WorldView(c.mapWidth);
    const Projected p = ProjectPoint(s, c.lat, c.lon);
    EXPECT_EQ(PixelPoint(p), (PixelPoint{c.x, c.y})) << c.lat << ", " << c.lon;
    EXPECT_EQ(p.offView ? 1 : 0, c.offView) << c.lat << ", " << c.lon;
  }
}

TEST(Projection, IconPositionCentresUnlessModeOneAndRaisesNegativesToZero) {
  struct Case {
    double lat, lon;
    int mode, left, top, offView;
  };
  const Case cases[] = {
      {80, 180, 2, 0, 0, 0},   // -8 raised to 0
      {0, 0, 2, 311, 254, 0},  // centred on (319, 262)
      {0, 0, 1, 319, 262, 0},  // mode 1: the point is the top-left corner
      {81, 0, 1, 319, 0, 1},   // above the map: top raised to 0, still off view
  };
  for (const Case& c : cases) {
    State s = WorldView();
    const Projected p = IconPosition(s, c.lat, c.lon, c.mode);
    EXPECT_EQ(PixelPoint(p), (PixelPoint{c.left, c.top})) << c.lat << ", " << c.lon << " mode " << c.mode;
    EXPECT_EQ(p.offView ? 1 : 0, c.offView);
  }
}

TEST(Projection, ClampValueAppliesLowThenHighAndStoresBack) {
  struct Case {
    double v, low, high, expected;
  };
  const Case cases[] = {{-1, 0, 638, 0}, {639, 0, 638, 638}, {12.5, 0, 638, 12.5}, {5, 10, 3, 3}};
  for (const Case& c : cases) {
    double v = c.v;
    EXPECT_EQ(ClampValue(v, c.low, c.high), c.expected);
    EXPECT_EQ(v, c.expected);
  }
  int i = 1500;
  EXPECT_EQ(ClampValue(i, 0, 1032.75), 1033);  // a fractional limit is rounded into the Integer
  EXPECT_EQ(i, 1033);
}

TEST(Projection, BoxTestsIncludeTheirEdges) {
  EXPECT_EQ(PointInBox(10, 20, 10, 20, 30, 40), 1);
  EXPECT_EQ(PointInBox(30, 40, 10, 20, 30, 40), 1);
  EXPECT_EQ(PointInBox(31, 40, 10, 20, 30, 40), 0);
  EXPECT_EQ(PointInBox(20, 30, 30, 40, 10, 20), 0);  // a reversed box contains nothing

  struct Case {
    double ax, ay, bx, by;
    int expected;
  };
  // Against the box (10, 10)-(20, 20); the second box's corners come in any order.
  const Case cases[] = {
      {20, 20, 30, 30, 1},  // touching at a corner
      {30, 30, 15, 15, 1},  // corners reversed
      {21, 0, 30, 30, 0},   // one pixel to the right
      {0, 0, 9, 30, 0},     // one pixel to the left
      {0, 21, 30, 30, 0},   // below
      {12, 12, 14, 14, 1},  // inside
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoxesOverlap(10, 10, 20, 20, c.ax, c.ay, c.bx, c.by), c.expected)
        << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
}

TEST(Projection, RoundHalfEvenGoesToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},       {-0.5, 0},
                                          {-1.5, -2}, {2.4999, 2}, {1032.75, 1033}};
  for (auto [v, expected] : cases) EXPECT_EQ(RoundHalfEven(v), expected) << v;
}

}  // namespace
}  // namespace temporama
