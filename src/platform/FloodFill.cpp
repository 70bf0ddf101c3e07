#include "platform/FloodFill.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace temporama {

template <class IsWall>
void FloodFiller::Run(int width, int height, PixelRect bounds, int seedX, int seedY, IsWall isWall,
                      const SpanVisitor& visit) {
  bounds.x0 = std::max(bounds.x0, 0);
  bounds.y0 = std::max(bounds.y0, 0);
  bounds.x1 = std::min(bounds.x1, width);
  bounds.y1 = std::min(bounds.y1, height);
  if (bounds.Empty() || !bounds.Contains(seedX, seedY) || isWall(seedX, seedY)) return;

  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (visited_.size() < cells) visited_.assign(cells, 0);
  int touchedTop = seedY, touchedBottom = seedY;

  auto seen = [&](int x, int y) -> std::uint8_t& {
    return visited_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  };
  auto open = [&](int x, int y) { return !seen(x, y) && !isWall(x, y); };

  stack_.clear();
  stack_.push_back({seedX, seedY});
  while (!stack_.empty()) {
    Seed s = stack_.back();
    stack_.pop_back();
    if (!open(s.x, s.y)) continue;
    // Grow the span left and right from the seed.
    int left = s.x, right = s.x;
    while (left - 1 >= bounds.x0 && open(left - 1, s.y)) --left;
    while (right + 1 < bounds.x1 && open(right + 1, s.y)) ++right;
    std::memset(&seen(left, s.y), 1, static_cast<std::size_t>(right - left + 1));
    touchedTop = std::min(touchedTop, s.y);
    touchedBottom = std::max(touchedBottom, s.y);
    visit(s.y, left, right);
    // Push one seed per run of open pixels on the rows above and below.
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < bounds.y0 || ny >= bounds.y1) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        if (open(x, ny)) {
          if (!inRun) stack_.push_back({x, ny});
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
  // Clear only the rows this fill touched, so small fills stay cheap.
  std::memset(&seen(0, touchedTop), 0,
              static_cast<std::size_t>(touchedBottom - touchedTop + 1) * static_cast<std::size_t>(width));
}

void FloodFiller::Fill(int width, int height, PixelRect bounds, int seedX, int seedY, const WallTest& isWall,
                       const SpanVisitor& visit) {
  Run(width, height, bounds, seedX, seedY, isWall, visit);
}

void FloodFiller::FillBuffer(const std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX,
                             int seedY, std::uint32_t wall, const SpanVisitor& visit) {
  Run(
      width, height, bounds, seedX, seedY,
      [pixels, width, wall](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] ==
               wall;
      },
      visit);
}

namespace {

// Writes n pixels; blocks of eight straight stores let the compiler use
// wide stores.
void PaintRun(std::uint32_t* p, int n, std::uint32_t colour) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    p[i] = colour;
    p[i + 1] = colour;
    p[i + 2] = colour;
    p[i + 3] = colour;
    p[i + 4] = colour;
    p[i + 5] = colour;
    p[i + 6] = colour;
    p[i + 7] = colour;
  }
  for (; i < n; ++i) p[i] = colour;
}

// The first x in [from, end) whose bit equals `value` in a row of 64-bit
// words, or end.
int FirstBit(const std::uint64_t* bits, int from, int end, bool value) {
  if (from >= end) return end;
  const std::uint64_t flip = value ? 0 : ~std::uint64_t{0};
  int word = from >> 6;
  std::uint64_t w = (bits[word] ^ flip) & (~std::uint64_t{0} << (from & 63));
  const int lastWord = (end - 1) >> 6;
  while (w == 0) {
    if (++word > lastWord) return end;
    w = bits[word] ^ flip;
  }
  return std::min(end, (word << 6) + std::countr_zero(w));
}

// The last x in [stop, from] whose bit is set, or stop - 1.
int LastSetBit(const std::uint64_t* bits, int from, int stop) {
  if (from < stop) return stop - 1;
  int word = from >> 6;
  std::uint64_t w = bits[word] & (~std::uint64_t{0} >> (63 - (from & 63)));
  const int firstWord = stop >> 6;
  while (w == 0) {
    if (--word < firstWord) return stop - 1;
    w = bits[word];
  }
  return std::max(stop - 1, (word << 6) + 63 - std::countl_zero(w));
}

#if defined(__GNUC__)
// Four pixels as one vector register, for finding walls eight at a time.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// True when any of the eight pixels from p equals the wall.
inline bool AnyWall8(const std::uint32_t* p, Pixels4 wall) {
  Pixels4 a, b;
  std::memcpy(&a, p, sizeof a);
  std::memcpy(&b, p + 4, sizeof b);
  const Pixels4 hit = (a == wall) | (b == wall);
  std::uint64_t lanes[2];
  std::memcpy(lanes, &hit, sizeof lanes);
  return (lanes[0] | lanes[1]) != 0;
}
#endif

// The first x in [from, end) whose pixel is `wall`, or end.
int FirstWall(const std::uint32_t* row, int from, int end, std::uint32_t wall) {
  int x = from;
#if defined(__GNUC__)
  const Pixels4 walls = {wall, wall, wall, wall};
  for (; x + 8 <= end; x += 8)
    if (AnyWall8(row + x, walls)) break;
#endif
  for (; x < end; ++x)
    if (row[x] == wall) break;
  return x;
}

// The last x in [stop, from] whose pixel is `wall`, or stop - 1.
int LastWall(const std::uint32_t* row, int from, int stop, std::uint32_t wall) {
  int x = from;
#if defined(__GNUC__)
  const Pixels4 walls = {wall, wall, wall, wall};
  for (; x - 7 >= stop; x -= 8)
    if (AnyWall8(row + x - 7, walls)) break;
#endif
  for (; x >= stop; --x)
    if (row[x] == wall) break;
  return x;
}

void SetBits(std::uint64_t* bits, int from, int to) {  // [from, to]
  for (int x = from; x <= to;) {
    const int word = x >> 6, first = x & 63;
    const int last = std::min(63, first + (to - x));
    const int count = last - first + 1;
    const std::uint64_t mask = (count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1)) << first;
    bits[word] |= mask;
    x += count;
  }
}

}  // namespace

std::size_t FloodFiller::FillInPlace(std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX,
                                     int seedY, std::uint32_t wall, std::uint32_t fill) {
  bounds.x0 = std::max(bounds.x0, 0);
  bounds.y0 = std::max(bounds.y0, 0);
  bounds.x1 = std::min(bounds.x1, width);
  bounds.y1 = std::min(bounds.y1, height);
  if (bounds.Empty() || !bounds.Contains(seedX, seedY)) return 0;

  // Pixels taken into the region are marked in a bit mask, small enough to
  // stay in the cache; the pixels themselves are painted as they are taken.
  const int words = (width + 63) / 64;
  const std::size_t maskSize = static_cast<std::size_t>(words) * static_cast<std::size_t>(height);
  if (takenMask_.size() < maskSize) takenMask_.assign(maskSize, 0);
  auto rowAt = [&](int y) { return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
  auto maskAt = [&](int y) { return takenMask_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(words); };
  int top = seedY, bottom = seedY;
  std::size_t painted = 0;

  // Takes the run of open pixels through the open pixel x on row y.
  auto takeRun = [&](int y, int x, int& left, int& right) {
    std::uint32_t* row = rowAt(y);
    std::uint64_t* bits = maskAt(y);
    const int stop = LastSetBit(bits, x - 1, bounds.x0) + 1;
    left = LastWall(row, x - 1, stop, wall) + 1;
    const int end = FirstBit(bits, x + 1, bounds.x1, true);
    right = FirstWall(row, x + 1, end, wall) - 1;
    SetBits(bits, left, right);
    PaintRun(row + left, right - left + 1, fill);
    painted += static_cast<std::size_t>(right - left + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };

  if (rowAt(seedY)[seedX] == wall) return 0;
  segments_.clear();
  int left = 0, right = 0;
  takeRun(seedY, seedX, left, right);
  segments_.push_back({seedY, left, right, 1});
  segments_.push_back({seedY, left, right, -1});
  while (!segments_.empty()) {
    const Segment s = segments_.back();
    segments_.pop_back();
    const int y = s.y + s.dy;
    if (y < bounds.y0 || y >= bounds.y1) continue;
    const std::uint32_t* row = rowAt(y);
    const std::uint64_t* bits = maskAt(y);
    for (int x = s.x0; x <= s.x1; ++x) {
      x = FirstBit(bits, x, s.x1 + 1, false);  // over what is taken already
      if (x > s.x1) break;
      if (row[x] == wall) continue;
      takeRun(y, x, left, right);
      segments_.push_back({y, left, right, s.dy});
#if defined(__GNUC__)
      // That row is scanned next: ask for all of its cache lines at once
      // rather than waiting for them one by one.
      if (y + s.dy >= bounds.y0 && y + s.dy < bounds.y1) {
        const std::uint32_t* next = rowAt(y + s.dy);
        for (int px = left; px <= right; px += 16) __builtin_prefetch(next + px, 1);
      }
#endif
      // Where the run reaches beyond the row it came from, the far side of
      // that row is still to be scanned.
      if (left < s.x0) segments_.push_back({y, left, s.x0 - 1, -s.dy});
      if (right > s.x1) segments_.push_back({y, s.x1 + 1, right, -s.dy});
      x = right + 1;  // the pixel after the run is closed
    }
  }
  // Leave the mask empty for the next fill; only the rows touched need it.
  std::fill(maskAt(top), maskAt(bottom) + words, std::uint64_t{0});
  return painted;
}

}  // namespace temporama
