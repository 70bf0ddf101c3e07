#include "platform/FloodFill.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Surface.h"

namespace temporama {
namespace {

// The drawing surface paints in place with a bit mask of taken pixels; the
// generic filler finds the region with its visited mask and a wall test.
// Both must give the same picture on any input.
std::vector<Rgb> ReferenceFill(const Surface& s, PixelRect bounds, int x, int y, Rgb fill, Rgb wall) {
  std::vector<Rgb> out = s.ShownPixels();
  const std::vector<Rgb> before = out;
  FloodFiller filler;
  filler.Fill(
      s.Width(), s.Height(), bounds, x, y,
      [&](int px, int py) { return before[static_cast<std::size_t>(py) * s.Width() + px] == wall; },
      [&](int row, int x0, int x1) {
        for (int px = x0; px <= x1; ++px) out[static_cast<std::size_t>(row) * s.Width() + px] = fill;
      });
  return out;
}

TEST(FloodFillInPlace, MatchesTheGenericFillOnRandomPictures) {
  std::mt19937 rng(7);
  const Rgb palette[] = {StandardColour(0), StandardColour(9), StandardColour(12), StandardColour(10)};
  const Rgb wall = StandardColour(9);
  for (int round = 0; round < 300; ++round) {
    // Widths around the 64-pixel words of the mask.
    const int w = std::uniform_int_distribution<int>(1, 200)(rng);
    const int h = std::uniform_int_distribution<int>(1, 40)(rng);
    Surface s(w, h);
    // Pictures from sparse walls to mazes; other colours, the fill colour
    // among them, lie inside regions.
    const int wallShare = std::uniform_int_distribution<int>(0, 60)(rng);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int r = std::uniform_int_distribution<int>(0, 99)(rng);
        s.SetPixel(x, y, r < wallShare ? wall : palette[r % 4 == 1 ? 0 : r % 4]);
      }
    PixelRect bounds{0, 0, w, h};
    if (round % 3 == 0) {
      bounds = {std::uniform_int_distribution<int>(0, w - 1)(rng), std::uniform_int_distribution<int>(0, h - 1)(rng), 0,
                0};
      bounds.x1 = std::uniform_int_distribution<int>(bounds.x0, w)(rng);
      bounds.y1 = std::uniform_int_distribution<int>(bounds.y0, h)(rng);
      s.SetClip(bounds.x0, bounds.y0, bounds.x1, bounds.y1);
    }
    const int x = std::uniform_int_distribution<int>(0, w - 1)(rng);
    const int y = std::uniform_int_distribution<int>(0, h - 1)(rng);
    // Sometimes the fill colour is the wall colour or already in the region.
    const Rgb fill = round % 5 == 0 ? wall : palette[round % 4];
    const std::vector<Rgb> expected = ReferenceFill(s, bounds, x, y, fill, wall);
    s.BorderFill(x, y, fill, wall);
    ASSERT_EQ(s.ShownPixels(), expected) << "round " << round << ": " << w << " x " << h << " seed " << x << "," << y;
    // The filler keeps no marks between fills: a second fill of the same
    // surface behaves like a first one.
    s.RemoveClip();
    const std::vector<Rgb> again = ReferenceFill(s, {0, 0, w, h}, 0, 0, StandardColour(14), wall);
    s.BorderFill(0, 0, StandardColour(14), wall);
    ASSERT_EQ(s.ShownPixels(), again) << "round " << round << " second fill";
  }
}

TEST(FloodFillInPlace, SpiralReachesItsCentreThroughFillColouredPixels) {
  // A region painted in the fill colour already, shaped so that its far end
  // is reached only by going back and forth across rows.
  Surface s(9, 7);
  const Rgb b = StandardColour(9), g = StandardColour(10);
  const char* rows[] = {
      "ggggggggg", "bbbbbbbbg", "ggggggggg", "gbbbbbbbb", "ggggggg.g", "bbbbbbbbb", "ggggggggg",
  };
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) s.SetPixel(x, y, rows[y][x] == 'b' ? b : (rows[y][x] == 'g' ? g : kBlack));
  s.BorderFill(0, 0, g, b);
  EXPECT_EQ(s.Pixel(7, 4), g);  // the one black pixel, at the end of the path
  s.BorderFill(0, 6, StandardColour(12), b);
  EXPECT_EQ(s.Pixel(0, 6), StandardColour(12));
  EXPECT_EQ(s.Pixel(0, 0), g);  // a separate region
}

}  // namespace
}  // namespace temporama
