#include "platform/FloodFill.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

void FloodFiller::FillBuffer(const std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX, int seedY,
                             std::uint32_t wall, const SpanVisitor& visit) {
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

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

// Bits [from, 63] of a word.
constexpr std::uint64_t BitsFrom(int from) { return kAllBits << from; }
// Bits [0, to] of a word.
constexpr std::uint64_t BitsUpTo(int to) { return kAllBits >> (63 - to); }

// One bit per pixel of the n (at most 64) pixels from p: set where the pixel
// is not the wall.
std::uint64_t OpenBits(const std::uint32_t* p, int n, std::uint32_t wall) {
  std::uint64_t walls = 0;
  int i = 0;
#if defined(__SSE2__)
  // Sixteen pixels compared at once, their results packed into 16 bits.
  const __m128i w = _mm_set1_epi32(static_cast<int>(wall));
  auto load = [p](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_packs_epi32(_mm_cmpeq_epi32(load(i), w), _mm_cmpeq_epi32(load(i + 4), w));
    const __m128i b = _mm_packs_epi32(_mm_cmpeq_epi32(load(i + 8), w), _mm_cmpeq_epi32(load(i + 12), w));
    walls |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << i;
  }
#endif
  for (; i < n; ++i) walls |= static_cast<std::uint64_t>(p[i] == wall) << i;
  return n == 64 ? ~walls : ~walls & BitsUpTo(n - 1);
}

// The open bits of the words [firstWord, lastWord] of a row of `width`
// pixels.
void OpenRow(const std::uint32_t* row, int width, int firstWord, int lastWord, std::uint32_t wall,
             std::uint64_t* bits) {
  for (int w = firstWord; w <= lastWord; ++w) bits[w] = OpenBits(row + (w << 6), std::min(64, width - (w << 6)), wall);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with eight pixels to a comparison, on processors that have them.
__attribute__((target("avx2"))) void OpenRowAvx2(const std::uint32_t* row, int width, int firstWord, int lastWord,
                                                 std::uint32_t wall, std::uint64_t* bits) {
  const __m256i w8 = _mm256_set1_epi32(static_cast<int>(wall));
  for (int w = firstWord; w <= lastWord; ++w) {
    const std::uint32_t* p = row + (w << 6);
    const int n = std::min(64, width - (w << 6));
    if (n < 64) {
      bits[w] = OpenBits(p, n, wall);
      continue;
    }
    std::uint64_t walls = 0;
    for (int i = 0; i < 64; i += 8) {
      const __m256i hit = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), w8);
      walls |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(hit)))) << i;
    }
    bits[w] = ~walls;
  }
}
#endif

using OpenRowFunction = void (*)(const std::uint32_t*, int, int, int, std::uint32_t, std::uint64_t*);

// The row reader for this processor.
OpenRowFunction BestOpenRow() {
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx2")) return OpenRowAvx2;
#endif
  return OpenRow;
}

}  // namespace

// The region is found on bit masks: for every row the fill comes near, one
// comparison pass turns the pixels into "open" bits (not the wall, inside the
// bounds), and from then on runs are extended and neighbouring rows searched
// 64 pixels at a time. Pixels are only read for that pass and written when
// their run is taken.
std::size_t FloodFiller::FillInPlace(std::uint32_t* pixels, int width, int height, PixelRect bounds, int seedX,
                                     int seedY, std::uint32_t wall, std::uint32_t fill) {
  bounds.x0 = std::max(bounds.x0, 0);
  bounds.y0 = std::max(bounds.y0, 0);
  bounds.x1 = std::min(bounds.x1, width);
  bounds.y1 = std::min(bounds.y1, height);
  if (bounds.Empty() || !bounds.Contains(seedX, seedY)) return 0;

  const int words = (width + 63) / 64;
  const std::size_t maskSize = static_cast<std::size_t>(words) * static_cast<std::size_t>(height);
  if (takenMask_.size() < maskSize) {
    takenMask_.assign(maskSize, 0);
    openMask_.assign(maskSize, 0);
  }
  if (rowRead_.size() < static_cast<std::size_t>(height)) rowRead_.assign(static_cast<std::size_t>(height), 0);
  const int firstWord = bounds.x0 >> 6, lastWord = (bounds.x1 - 1) >> 6;
  const std::uint64_t firstWordBounds = BitsFrom(bounds.x0 & 63);
  const std::uint64_t lastWordBounds = BitsUpTo((bounds.x1 - 1) & 63);
  auto index = [words](int y, int word) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(words) + static_cast<std::size_t>(word);
  };
  auto rowAt = [&](int y) { return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
  int top = seedY, bottom = seedY;  // rows whose masks were touched

  // The open bits of a row are worked out the first time the fill comes
  // near it, in one sequential pass over its pixels inside the bounds:
  // reading a row from end to end costs far less than fetching its words
  // one by one as the fill wanders between rows.
  static const OpenRowFunction openRow = BestOpenRow();
  auto readRow = [&](int y) {
    if (rowRead_[static_cast<std::size_t>(y)]) return;
    std::uint64_t* bits = openMask_.data() + index(y, 0);
    openRow(rowAt(y), width, firstWord, lastWord, wall, bits);
    bits[firstWord] &= firstWordBounds;
    bits[lastWord] &= lastWordBounds;
    rowRead_[static_cast<std::size_t>(y)] = 1;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };

  std::size_t painted = 0;
  // Takes the run of open pixels through the open, untaken pixel x of row y.
  // Runs are always taken whole, so no pixel of this one is taken yet.
  // The row has been read.
  auto takeRun = [&](int y, int x, int& left, int& right) {
    const std::uint64_t* open = openMask_.data() + index(y, 0);
    std::uint64_t* taken = takenMask_.data() + index(y, 0);
    int word = x >> 6;
    std::uint64_t closed = ~open[word] & BitsFrom(x & 63);
    while (closed == 0 && word < lastWord) closed = ~open[++word];
    right = closed == 0 ? bounds.x1 - 1 : (word << 6) + std::countr_zero(closed) - 1;
    word = x >> 6;
    closed = ~open[word] & BitsUpTo(x & 63);
    while (closed == 0 && word > firstWord) closed = ~open[--word];
    left = closed == 0 ? bounds.x0 : (word << 6) + 63 - std::countl_zero(closed) + 1;
    const int leftWord = left >> 6, rightWord = right >> 6;
    if (leftWord == rightWord) {
      taken[leftWord] |= BitsFrom(left & 63) & BitsUpTo(right & 63);
    } else {
      taken[leftWord] |= BitsFrom(left & 63);
      for (int w = leftWord + 1; w < rightWord; ++w) taken[w] = kAllBits;
      taken[rightWord] |= BitsUpTo(right & 63);
    }
    PaintRun(rowAt(y) + left, right - left + 1, fill);
    painted += static_cast<std::size_t>(right - left + 1);
  };

  readRow(seedY);
  if ((openMask_[index(seedY, seedX >> 6)] & (std::uint64_t{1} << (seedX & 63))) == 0) {
    ClearMasks(words, top, bottom);
    return 0;
  }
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
    // Every open, untaken pixel of row y beside the segment starts a run.
    readRow(y);
    const std::uint64_t* open = openMask_.data() + index(y, 0);
    const std::uint64_t* taken = takenMask_.data() + index(y, 0);
    const int lastSegmentWord = s.x1 >> 6;
    for (int word = s.x0 >> 6; word <= lastSegmentWord; ++word) {
      std::uint64_t range = kAllBits;
      if (word == s.x0 >> 6) range &= BitsFrom(s.x0 & 63);
      if (word == lastSegmentWord) range &= BitsUpTo(s.x1 & 63);
      std::uint64_t starts = open[word] & ~taken[word] & range;
      while (starts != 0) {
        takeRun(y, (word << 6) + std::countr_zero(starts), left, right);
        segments_.push_back({y, left, right, s.dy});
        // Where the run reaches beyond the row it came from, the far side
        // of that row is still to be scanned.
        if (left < s.x0) segments_.push_back({y, left, s.x0 - 1, -s.dy});
        if (right > s.x1) segments_.push_back({y, s.x1 + 1, right, -s.dy});
        if (right >> 6 > word) {
          word = right >> 6;  // continue after the run, in the word it ends in
          if (word > lastSegmentWord) break;
          range = word == lastSegmentWord ? BitsUpTo(s.x1 & 63) : kAllBits;
        }
        starts = open[word] & ~taken[word] & range;
      }
    }
  }
  ClearMasks(words, top, bottom);
  return painted;
}

void FloodFiller::ClearMasks(int words, int top, int bottom) {
  // Leave the masks empty for the next fill; only the rows touched need it.
  const auto from = static_cast<std::ptrdiff_t>(top) * words, to = static_cast<std::ptrdiff_t>(bottom + 1) * words;
  std::fill(takenMask_.begin() + from, takenMask_.begin() + to, std::uint64_t{0});
  std::fill(rowRead_.begin() + top, rowRead_.begin() + bottom + 1, std::uint8_t{0});
}

}  // namespace temporama
