#pragma once
#include <functional>
#include <vector>

#include "import/GeoJson.h"
#include "map/Projection.h"

namespace temporama::import {

// Pixels per degree of the smallest map (screen height 480: 638 x 459 pixels
// for 360 x 140 degrees). Tolerances are given in these pixels so that they
// mean the same in longitude and latitude.
constexpr double kPxPerLon480 = MapSize{}.width / 360.0;
constexpr double kPxPerLat480 = MapSize{}.height / 140.0;

// Douglas-Peucker simplification that always keeps the first and last point,
// so that lines meeting at their ends still meet afterwards. A closed line
// (first == last) also keeps its point farthest from the start. A segment
// that `accept` refuses is split at its farthest point like one off by more
// than the tolerance.
using SegmentTest = std::function<bool(LonLat a, LonLat b)>;
std::vector<LonLat> Simplify(const std::vector<LonLat>& line, double tolerancePx, const SegmentTest& accept = nullptr);

// Distance in 480-line pixels from p to the segment a-b.
double PixelDistance(LonLat p, LonLat a, LonLat b);

}  // namespace temporama::import
