#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace temporama {

// Rectangle of pixels with x0 <= x < x1 and y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Scanline flood fill over a grid: visits every pixel reachable from the
// seed by steps to the 4 neighbours inside `bounds` without entering a pixel
// for which `isWall(x, y)` holds. Each reachable pixel is reported exactly
// once, as part of a horizontal span [x0, x1] on row y.
//
// The visitor is told about spans before any pixel of them is repainted, and
// visiting does not rely on the pixels changing, so a fill with the colour a
// region already has still reaches all of it.
class FloodFiller {
 public:
  using WallTest = std::function<bool(int x, int y)>;
  using SpanVisitor = std::function<void(int y, int x0, int x1)>;

  // Works for grids up to width x height; the visited mask is kept between
  // fills so that repeated fills do not allocate.
  void Fill(int width, int height, PixelRect bounds, int seedX, int seedY, const WallTest& isWall,
            const SpanVisitor& visit);

  // The same with a wall test on a packed row-major buffer of 32-bit pixels:
  // a pixel equal to `wall` stops the fill. This is the fast path used by the
  // drawing surface.
  void FillBuffer(const std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX, int seedY,
                  std::uint32_t wall, const SpanVisitor& visit);

  // Paints the region of a packed row-major pixel buffer in place with
  // `fill`: the same region as FillBuffer. It reads each row it comes near
  // once into a bit mask of open pixels and keeps what it has taken in
  // another, so the region is found whatever colours it holds, the fill
  // colour included.
  // Returns the number of pixels painted.
  std::size_t FillInPlace(std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX, int seedY,
                          std::uint32_t wall, std::uint32_t fill);

 private:
  template <class IsWall>
  void Run(int width, int height, PixelRect bounds, int seedX, int seedY, IsWall isWall, const SpanVisitor& visit);

  std::vector<std::uint8_t> visited_;
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack_;
  // FillInPlace: rows still to scan (the run [x0, x1] of row y was taken,
  // row y + dy next to it is to be scanned); one bit per pixel taken and
  // one per open pixel (not the wall, inside the bounds), with a flag per
  // row whose open bits are worked out. Taken bits and flags are all zero
  // between fills.
  struct Segment {
    int y, x0, x1, dy;
  };
  std::vector<Segment> segments_;
  std::vector<std::uint64_t> takenMask_;
  std::vector<std::uint64_t> openMask_;
  std::vector<std::uint8_t> rowRead_;
  void ClearMasks(int words, int top, int bottom);
};

}  // namespace temporama
