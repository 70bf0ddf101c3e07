#include "platform/PackedPixels.h"

#include <algorithm>
#include <cstring>

namespace temporama {

namespace {

// Pixels at and after `i` (below `end`) equal to those a row above, counted
// a block at a time: on a map most of a row is.
std::size_t SameAsAbove(const std::uint32_t* pixels, std::size_t w, std::size_t i, std::size_t end) {
  constexpr std::size_t kBlock = 16;
  std::size_t j = i;
  while (j + kBlock <= end && std::memcmp(pixels + j, pixels + j - w, kBlock * sizeof(std::uint32_t)) == 0) j += kBlock;
  while (j < end && pixels[j] == pixels[j - w]) ++j;
  return j - i;
}

}  // namespace

PackedPixels::PackedPixels(const std::uint32_t* pixels, int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  const std::size_t w = static_cast<std::size_t>(width_);
  const std::size_t n = w * static_cast<std::size_t>(height_);
  if (n == 0) return;
  // Runs are gathered in a buffer kept from one packing to the next and
  // copied out at their final size, so packing allocates once.
  thread_local std::vector<Run> runs;
  runs.clear();
  auto add = [&](std::uint32_t value, std::size_t count) {
    if (!runs.empty() && runs.back().value == value && runs.back().count <= UINT32_MAX - count) {
      runs.back().count += static_cast<std::uint32_t>(count);
    } else {
      runs.push_back({value, static_cast<std::uint32_t>(count)});
    }
  };
  for (std::size_t i = 0; i < w; ++i) add(pixels[i], 1);
  for (std::size_t i = w; i < n;) {
    const std::size_t same = SameAsAbove(pixels, w, i, n);
    if (same > 0) {
      add(0, same);
      i += same;
    } else {
      add(pixels[i] ^ pixels[i - w], 1);
      ++i;
    }
  }
  runs_.assign(runs.begin(), runs.end());
}

void PackedPixels::Unpack(std::uint32_t* pixels) const {
  std::uint32_t* out = pixels;
  for (const Run& run : runs_) out = std::fill_n(out, run.count, run.value);
  const std::size_t w = static_cast<std::size_t>(width_);
  const std::size_t n = w * static_cast<std::size_t>(height_);
  for (std::size_t i = w; i < n; ++i) pixels[i] ^= pixels[i - w];
}

}  // namespace temporama
