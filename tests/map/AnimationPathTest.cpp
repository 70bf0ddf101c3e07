/*
 * Checks the animation path helpers. TimeAtCoordinate interpolates the time at which a path
 * reaches a coordinate. ClipAnimationPath trims a path's ends, in place, to the range its top-left
 * corner may take on the map, moving each end's time with it. Each clip case copies a Path, lets
 * the function change it, then compares every field and the off-view flag.
 */
#include "map/AnimationPath.h"

#include <gtest/gtest.h>

namespace temporama {
namespace {

// Coordinate 0 lies a quarter of the way from -100 to 300, so the time is a quarter of 0 to 400.
// Equal end coordinates (3, 3) give 99999.
TEST(TimeAtCoordinate, LinearInTheCoordinateAnd99999ForAStandingPath) {
  EXPECT_DOUBLE_EQ(TimeAtCoordinate(0, 400, 0, -100, 300), 100);
  EXPECT_DOUBLE_EQ(TimeAtCoordinate(10, 20, 5, 10, 0), 15);
  EXPECT_DOUBLE_EQ(TimeAtCoordinate(0, 400, 7, 3, 3), 99999);
}

TEST(ClipAnimationPath, Cases) {
  // On a 638 x 459 map the top-left corner may go from (0, 0) to (623, 444).
  struct Path {
    double t0, t1;
    int x0, x1, y0, y1;
    bool operator==(const Path&) const = default;
  };
  struct Case {
    const char* what;
    Path in, out;
    int offView;
  };
  // Paths wholly off the view come back untouched with offView 1. A clipped end takes the time
  // where the line crosses the edge: x -100 to 300 over times 0 to 400 crosses 0 at time 100.
  const Case cases[] = {
      {"enters from the left", {0, 400, -100, 300, 100, 100}, {100, 400, 0, 300, 100, 100}, 0},
      {"leaves on the right", {0, 600, 100, 700, 100, 100}, {0, 523, 100, 623, 100, 100}, 0},
      {"wholly left: not clipped", {0, 10, -100, -10, 50, 300}, {0, 10, -100, -10, 50, 300}, 1},
      {"wholly below: not clipped", {0, 10, 10, 300, 445, 500}, {0, 10, 10, 300, 445, 500}, 1},
      {"vertical, leaving the top: keeps its x", {0, 400, 200, 200, 300, -100}, {0, 300, 200, 200, 300, 0}, 0},
      {"leaving the bottom", {0, 100, 100, 100, 400, 500}, {0, 44, 100, 100, 400, 444}, 0},
      {"diagonal from beyond the top-left corner", {0, 150, -50, 100, -50, 100}, {50, 150, 0, 100, 0, 100}, 0},
      {"equal times get 0.01 more", {5, 5, 10, 20, 10, 20}, {5, 5.01, 10, 20, 10, 20}, 0},
      // Passes outside the top-left corner: clipping pushes both ends left.
      {"missing the corner: found out by the test after clipping",
       {0, 150, -100, 50, 50, -100},
       {50, 50.01, -50, -50, 0, 0},
       1},
  };
  // A fresh State for each case, with only the map size set.
  for (const Case& c : cases) {
    State s;
    s.display.MapWidth = 638;
    s.display.MapHeight = 459;
    Path p = c.in;
    const bool offView = ClipAnimationPath(s, p.t0, p.t1, p.x0, p.x1, p.y0, p.y1);
    EXPECT_EQ(p.x0, c.out.x0) << c.what;
    EXPECT_EQ(p.x1, c.out.x1) << c.what;
    EXPECT_EQ(p.y0, c.out.y0) << c.what;
    EXPECT_EQ(p.y1, c.out.y1) << c.what;
    EXPECT_DOUBLE_EQ(p.t0, c.out.t0) << c.what;
    EXPECT_DOUBLE_EQ(p.t1, c.out.t1) << c.what;
    EXPECT_EQ(offView ? 1 : 0, c.offView) << c.what;
  }
}

TEST(ClipAnimationPath, ClippedPathKeepsItsSpeed) {
  State s;
  s.display.MapWidth = 638;
  s.display.MapHeight = 459;
  // 1 pixel per time unit along x before and after clipping both ends.
  double t0 = 0, t1 = 1000;
  // y changes 0.2 per time unit, so the left end clipped at time 200 gets 100 + 0.2 * 200 = 140.
  int x0 = -200, x1 = 800, y0 = 100, y1 = 300;
  ClipAnimationPath(s, t0, t1, x0, x1, y0, y1);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 623);
  EXPECT_DOUBLE_EQ(t0, 200);
  EXPECT_DOUBLE_EQ(t1, 823);
  EXPECT_EQ(y0, 140);
  EXPECT_EQ(y1, 265);  // 100 + 0.2 * 823 = 264.6
}

}  // namespace
}  // namespace temporama
