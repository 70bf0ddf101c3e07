#include "platform/FloodFill.h"

#include <algorithm>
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

}  // namespace temporama
