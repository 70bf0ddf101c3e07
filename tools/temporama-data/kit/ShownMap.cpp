#include "kit/ShownMap.h"

namespace temporama::kit {

ShownMap ShownMap::Of(const Surface& surface, int width, int height, double date) {
  ShownMap m;
  m.date = date;
  m.width = width;
  m.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = surface.Pixel(x, y);
      if (!m.runs.empty() && m.runs.back().first == c)
        ++m.runs.back().second;
      else
        m.runs.emplace_back(c, 1);
    }
  return m;
}

std::vector<Rgb> ShownMap::Pixels() const {
  std::vector<Rgb> out;
  out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (const auto& [colour, count] : runs) out.insert(out.end(), count, colour);
  return out;
}

MapDifference CompareMaps(const ShownMap& base, const ShownMap& shown, const ShownMap* expected, Rgb sea) {
  MapDifference d;
  const std::vector<Rgb> b = base.Pixels(), s = shown.Pixels();
  const std::vector<Rgb> e = expected != nullptr ? expected->Pixels() : std::vector<Rgb>{};
  const int w = shown.width, h = shown.height;
  std::vector<char> differs(s.size(), 0);
  for (std::size_t k = 0; k < s.size() && k < b.size(); ++k) {
    if (b[k] == sea) {
      ++d.seaPixels;
      if (s[k] != sea) ++d.seaCovered;
      continue;
    }
    if (s[k] == sea) ++d.landToSea;
    if (!e.empty() && k < e.size() && s[k] != e[k]) {
      differs[k] = 1;
      ++d.differing;
    }
  }
  if (d.differing == 0) return d;
  std::vector<std::size_t> stack;
  for (std::size_t k0 = 0; k0 < differs.size(); ++k0) {
    if (differs[k0] != 1) continue;
    std::size_t size = 0;
    differs[k0] = 2;
    stack.assign(1, k0);
    while (!stack.empty()) {
      const std::size_t k = stack.back();
      stack.pop_back();
      ++size;
      const int x = static_cast<int>(k % static_cast<std::size_t>(w)),
                y = static_cast<int>(k / static_cast<std::size_t>(w));
      const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
      for (int n = 0; n < 4; ++n) {
        if (nx[n] < 0 || ny[n] < 0 || nx[n] >= w || ny[n] >= h) continue;
        const std::size_t m =
            static_cast<std::size_t>(ny[n]) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx[n]);
        if (differs[m] != 1) continue;
        differs[m] = 2;
        stack.push_back(m);
      }
    }
    if (size > d.largestPatch) {
      d.largestPatch = size;
      d.patchX = static_cast<int>(k0 % static_cast<std::size_t>(w));
      d.patchY = static_cast<int>(k0 / static_cast<std::size_t>(w));
      d.shown = s[k0];
      d.expected = e[k0];
    }
  }
  return d;
}

}  // namespace temporama::kit
