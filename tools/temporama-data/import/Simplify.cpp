/*
 * Reduces a polyline by Douglas-Peucker in 480-line map pixels. Simplify marks the end points as
 * kept, and for a closed line also the point farthest from the start. Keep then splits each span
 * at its worst point until every span fits the tolerance and passes the optional accept test. The
 * kept points come out in input order.
 */
#include "import/Simplify.h"

#include <cmath>

namespace temporama::import {

// Projects p onto the segment and clamps t to [0,1], so points beyond an end measure to that end;
// for example a=(0,0), b=(1,0), p=(2,0) gives t=1 and a distance of one degree of longitude in
// pixels.
double PixelDistance(LonLat p, LonLat a, LonLat b) {
  const double px = (p.lon - a.lon) * kPxPerLon480, py = (p.lat - a.lat) * kPxPerLat480;
  const double bx = (b.lon - a.lon) * kPxPerLon480, by = (b.lat - a.lat) * kPxPerLat480;
  const double len2 = bx * bx + by * by;
  // With a == b the length is zero and t stays 0, giving the plain distance from p to a.
  double t = len2 > 0 ? (px * bx + py * by) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(px - t * bx, py - t * by);
}

namespace {

void Keep(const std::vector<LonLat>& line, std::size_t first, std::size_t last, double tol, const SegmentTest& accept,
          std::vector<bool>& keep) {
  // Iterative, so that long traced lines cannot exhaust the stack.
  std::vector<std::pair<std::size_t, std::size_t>> todo{{first, last}};
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    // A span with no point between its ends is finished; accept is never asked about it, so two
    // neighbouring points always stay joined.
    if (b <= a + 1) continue;
    double worst = -1;
    std::size_t at = a;
    for (std::size_t k = a + 1; k < b; ++k) {
      const double d = PixelDistance(line[k], line[a], line[b]);
      if (d > worst) {
        worst = d;
        at = k;
      }
    }
    if (worst > tol || (accept && !accept(line[a], line[b]))) {
      keep[at] = true;
      todo.push_back({a, at});
      todo.push_back({at, b});
    }
  }
}

}  // namespace

std::vector<LonLat> Simplify(const std::vector<LonLat>& line, double tolerancePx, const SegmentTest& accept) {
  // Two points or fewer cannot be reduced and come back unchanged.
  if (line.size() <= 2) return line;
  std::vector<bool> keep(line.size(), false);
  keep.front() = keep.back() = true;
  // A closed line as one span would run from the start to itself; splitting at the farthest point
  // first gives two spans of real length.
  if (line.front() == line.back()) {
    std::size_t far = 0;
    double best = -1;
    for (std::size_t k = 1; k + 1 < line.size(); ++k) {
      const double d = PixelDistance(line[k], line[0], line[0]);
      if (d > best) {
        best = d;
        far = k;
      }
    }
    keep[far] = true;
    Keep(line, 0, far, tolerancePx, accept, keep);
    Keep(line, far, line.size() - 1, tolerancePx, accept, keep);
  } else {
    Keep(line, 0, line.size() - 1, tolerancePx, accept, keep);
  }
  std::vector<LonLat> out;
  for (std::size_t k = 0; k < line.size(); ++k)
    if (keep[k]) out.push_back(line[k]);
  return out;
}

}  // namespace temporama::import
