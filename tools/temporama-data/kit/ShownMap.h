#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Rgb.h"
#include "platform/Surface.h"

namespace temporama::kit {

// The map area as the user sees it at one date, kept run-length encoded
// (a political map is mostly long runs of one colour).
struct ShownMap {
  double date = 0;
  int width = 0, height = 0;
  std::vector<std::pair<Rgb, std::uint32_t>> runs;

  static ShownMap Of(const Surface& surface, int width, int height, double date);
  std::vector<Rgb> Pixels() const;
};

// How a map differs from the map it should equal, on the same base map.
struct MapDifference {
  std::size_t landToSea = 0;     // land of the base map shown in the sea colour
  std::size_t seaCovered = 0;    // sea of the base map shown in another colour
  std::size_t seaPixels = 0;     // sea of the base map
  std::size_t differing = 0;     // land pixels of another colour than expected
  std::size_t largestPatch = 0;  // the largest 4-connected patch of them
  int patchX = 0, patchY = 0;    // a pixel of that patch
  Rgb shown = 0, expected = 0;   // the colours there
};

// `shown` against `expected` (both on `base`); either may be absent
// (nullptr) for the sea checks alone.
MapDifference CompareMaps(const ShownMap& base, const ShownMap& shown, const ShownMap* expected, Rgb sea);

}  // namespace temporama::kit
