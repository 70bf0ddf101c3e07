#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Surface.h"

namespace temporama {
namespace {

// Tiny pictures are written as grids of standard colour digits: '0' black,
// '9' blue, 'F' white, 'C' red, 'A' lime.
Surface FromGrid(const std::vector<std::string>& rows) {
  Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      s.SetPixel(x, y, StandardColour(std::stoi(std::string(1, rows[y][x]), nullptr, 16)));
  return s;
}

std::vector<std::string> ToGrid(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) {
      const Rgb p = s.Pixel(x, y);
      char c = '?';
      for (int n = 0; n < 16; ++n)
        if (StandardColour(n) == p) c = "0123456789ABCDEF"[n];
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

const Rgb kBlue = StandardColour(9), kRed = StandardColour(12), kLime = StandardColour(10);

TEST(SurfaceFill, StopsAtBorderColourAndReachesAroundCorners) {
  Surface s = FromGrid({
      "0000000",
      "0999990",
      "0900090",
      "0909090",
      "0999990",
  });
  s.BorderFill(2, 2, kRed, kBlue);
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{
                           "0000000",
                           "0999990",
                           "09CCC90",
                           "09C9C90",
                           "0999990",
                       }));
}

TEST(SurfaceFill, DiagonalGapLetsNothingThrough) {
  // Steps are to the 4 neighbours only, so a diagonal line is a wall.
  Surface s = FromGrid({
      "0009",
      "0090",
      "0900",
      "9000",
  });
  s.BorderFill(0, 0, kRed, kBlue);
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{"CCC9", "CC90", "C900", "9000"}));
}

TEST(SurfaceFill, SeedOnBorderColourPaintsNothing) {
  Surface s = FromGrid({"090", "090"});
  s.BorderFill(1, 0, kRed, kBlue);
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{"090", "090"}));
}

TEST(SurfaceFill, RefillWithSameColourStillReachesNewlyJoinedLand) {
  // The left part is already red; removing the wall must let a red fill
  // seeded there reach the black part beyond it.
  Surface s = FromGrid({"CC00", "CC00"});
  s.BorderFill(0, 0, kRed, kBlue);
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{"CCCC", "CCCC"}));
}

TEST(SurfaceFill, ClipRectangleLimitsThePaint) {
  Surface s(6, 3);
  s.SetClip(1, 0, 4, 2);  // x 1..3, y 0..1
  s.BorderFill(2, 1, kRed, kBlue);
  s.RemoveClip();
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{"0CCC00", "0CCC00", "000000"}));
}

TEST(SurfaceFill, SeedOutsideClipPaintsNothing) {
  Surface s(4, 4);
  s.SetClip(0, 0, 2, 2);
  s.BorderFill(3, 3, kRed, kBlue);
  s.RemoveClip();
  EXPECT_EQ(ToGrid(s)[3], "0000");
}

TEST(SurfaceOverlay, DrawingWithKeepOffIsShownButClearedAlone) {
  Surface s(3, 1);
  s.SetPixel(0, 0, kLime);
  s.SetKeepDrawing(false);
  s.SetPixel(1, 0, kRed);
  s.BorderFill(2, 0, StandardColour(15), kBlue);  // the fill sees the overlay as shown
  EXPECT_EQ(ToGrid(s)[0], "FFF");
  s.Clear();  // keep drawing still off: only the overlay goes
  EXPECT_EQ(ToGrid(s)[0], "A00");
  s.SetKeepDrawing(true);
  s.Clear();
  EXPECT_EQ(ToGrid(s)[0], "000");
}

TEST(SurfaceRead, OutsideGivesNoColour) {
  Surface s(2, 2);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}})
    EXPECT_EQ(s.Pixel(x, y), kNoColour) << x << "," << y;
  EXPECT_EQ(s.Pixel(1, 1), kBlack);
}

TEST(SurfaceLine, IsGaplessBetweenEightNeighbours) {
  const struct {
    int x1, y1, x2, y2;
  } cases[] = {{0, 0, 9, 3}, {9, 0, 0, 9}, {3, 9, 4, 0}, {0, 5, 9, 5}, {5, 5, 5, 5}, {8, 1, 1, 7}};
  for (const auto& c : cases) {
    Surface s(10, 10);
    s.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    // Both ends are drawn, and every drawn pixel but the ends has a drawn
    // 8-neighbour on each side along the major axis.
    EXPECT_EQ(s.Pixel(c.x1, c.y1), kRed);
    EXPECT_EQ(s.Pixel(c.x2, c.y2), kRed);
    const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int from = xMajor ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
    const int to = xMajor ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
    for (int t = from; t <= to; ++t) {
      int count = 0;
      for (int u = 0; u < 10; ++u) count += s.Pixel(xMajor ? t : u, xMajor ? u : t) == kRed;
      EXPECT_EQ(count, 1) << "one pixel per step at " << t;
    }
  }
}

TEST(SurfaceRect, OutlineLeavesInteriorUntouched) {
  Surface s(5, 4);
  s.RectOutline(0, 0, 4, 3, kBlue);
  EXPECT_EQ(ToGrid(s), (std::vector<std::string>{"99999", "90009", "90009", "99999"}));
}

}  // namespace
}  // namespace temporama
