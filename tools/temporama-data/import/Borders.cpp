#include "import/Borders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "import/Geography.h"
#include "import/Simplify.h"

namespace temporama::import {
namespace {

// How far from a segment's ends water is let be (the ends touch water by
// design), and how many cells of water a segment to a coast end keeps away
// from elsewhere.
constexpr double kEndMarginDegrees = 0.15;
constexpr int kCoastReachCells = 2;

// True when the segment runs over water away from its ends, or within
// `reach` cells of it. The program cuts a coast-flagged segment at the
// first sea pixel along it: a last segment that crosses a bay, or grazes
// the drawn coast (which wanders a little from the grid's), on its way to
// the coast is cut there and leaves the rest of the border open; elsewhere
// a border over the sea is a black line on blue.
bool CrossesWater(LonLat a, LonLat b, const LabelGrid& g, int reach) {
  const double length = std::hypot(b.lon - a.lon, b.lat - a.lat);
  const int steps = static_cast<int>(std::ceil(2 * length / g.res));
  const double margin = (kEndMarginDegrees + reach * g.res) / std::max(length, 1e-9);
  for (int k = 1; k < steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    if (t < margin || t > 1 - margin) continue;
    const int ci = g.Column(a.lon + t * (b.lon - a.lon)), cj = g.Row(a.lat + t * (b.lat - a.lat));
    for (int j = cj - reach; j <= cj + reach; ++j)
      for (int i = ci - reach; i <= ci + reach; ++i)
        if (g.Inside(i, j) && g.At(i, j) == LabelGrid::kWater) return true;
  }
  return false;
}

// The coast end moved out into the water (see IntoWater), so that the
// program's coast cut falls on the coast at every screen height. Turning
// the last segment toward the water must not swing it across other water
// on its way (the Neva bay beside Lake Ladoga): then a shorter push, or
// none. Straight on from the segment's own direction never swings it.
LonLat PushedCoastEnd(LonLat from, LonLat end, const LabelGrid& g, const LabelGrid& water) {
  // Clear of water as far as the simplification kept the segment: the water
  // the border ends at may come closer than that to its end.
  const double clearUpTo = std::hypot(end.lon - from.lon, end.lat - from.lat) - kCoastReachCells * water.res;
  const LonLat straightOn =
      MovedByPixels(end, (end.lon - from.lon) * kPxPerLon480, (end.lat - from.lat) * kPxPerLat480, 2.0);
  std::vector<LonLat> candidates = {IntoWater(end, g, 2.0)};
  if (g.Inside(g.Column(straightOn.lon), g.Row(straightOn.lat)) &&
      g.At(g.Column(straightOn.lon), g.Row(straightOn.lat)) == LabelGrid::kWater)
    candidates.push_back(straightOn);
  candidates.push_back(IntoWater(end, g, 1.0));
  candidates.push_back(IntoWater(end, g, 0.5));
  for (const LonLat& moved : candidates) {
    const double t = std::min(1.0, clearUpTo / std::max(std::hypot(moved.lon - from.lon, moved.lat - from.lat), 1e-9));
    if (!CrossesWater(from, {from.lon + t * (moved.lon - from.lon), from.lat + t * (moved.lat - from.lat)}, water, 0))
      return moved;
  }
  return end;
}

}  // namespace

std::vector<BorderLine> SimplifyBorders(const std::vector<CornerLine>& traced, const LabelGrid& g, double tol,
                                        double westTol, double westLon, const LabelGrid* water) {
  std::vector<BorderLine> out;
  for (const CornerLine& cl : traced) {
    std::vector<LonLat> pts;
    pts.reserve(cl.corners.size());
    bool west = false;
    for (auto [i, j] : cl.corners) {
      pts.push_back({RoundCoordinate(g.CornerLon(i)), RoundCoordinate(g.CornerLat(j))});
      west = west || pts.back().lon < westLon;
    }
    // A segment to a coast end keeps a cell or two away from other water.
    std::vector<LonLat> s = Simplify(pts, west ? westTol : tol, [&](LonLat a, LonLat b) {
      const bool toCoast = (cl.startsAtWater && a == pts.front()) || (cl.endsAtWater && b == pts.back());
      return !CrossesWater(a, b, water ? *water : g, toCoast ? kCoastReachCells : 0);
    });
    if (s.size() < 2 || (s.size() == 2 && s[0] == s[1])) continue;
    if (cl.startsAtWater && cl.endsAtWater && !cl.closed) {
      if (s.size() == 2) {
        const LonLat mid{RoundCoordinate((s[0].lon + s[1].lon) / 2), RoundCoordinate((s[0].lat + s[1].lat) / 2)};
        s.insert(s.begin() + 1, mid);
      }
      const std::size_t m = s.size() / 2;
      BorderLine first{std::vector<LonLat>(s.begin(), s.begin() + static_cast<long>(m) + 1), true};
      std::reverse(first.points.begin(), first.points.end());
      BorderLine second{std::vector<LonLat>(s.begin() + static_cast<long>(m), s.end()), true};
      out.push_back(std::move(first));
      out.push_back(std::move(second));
    } else if (cl.startsAtWater && !cl.closed) {
      std::reverse(s.begin(), s.end());
      out.push_back({std::move(s), true});
    } else {
      out.push_back({std::move(s), cl.endsAtWater && !cl.closed});
    }
  }
  for (BorderLine& l : out)
    if (l.coast)
      l.points.back() = PushedCoastEnd(l.points[l.points.size() - 2], l.points.back(), g, water ? *water : g);
  return out;
}

namespace {
using Key = std::tuple<long, long, long, long, bool>;
Key KeyOf(LonLat a, LonLat b, bool coast) {
  return {std::lround(a.lat * 100), std::lround(a.lon * 100), std::lround(b.lat * 100), std::lround(b.lon * 100),
          coast};
}
}  // namespace

std::vector<TrackSegment> MergeSlices(const std::vector<SliceBorders>& slices) {
  std::vector<TrackSegment> records;
  std::map<Key, std::size_t> open;
  for (const SliceBorders& s : slices) {
    std::map<Key, std::size_t> next;
    for (const BorderLine& l : s.lines)
      for (std::size_t k = 0; k + 1 < l.points.size(); ++k) {
        const bool coast = l.coast && k + 2 == l.points.size();
        if (l.points[k] == l.points[k + 1]) continue;
        const Key key = KeyOf(l.points[k], l.points[k + 1], coast);
        if (next.count(key)) continue;  // the same segment twice in one slice
        auto it = open.find(key);
        if (it != open.end()) {
          records[it->second].until = s.until;
          next[key] = it->second;
        } else {
          next[key] = records.size();
          records.push_back({s.from, s.until, l.points[k], l.points[k + 1], coast});
        }
      }
    open = std::move(next);
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const TrackSegment& a, const TrackSegment& b) { return a.from < b.from; });
  return records;
}

std::vector<TrackRow> ChainSegments(const std::vector<TrackSegment>& segments) {
  std::vector<TrackRow> rows;
  for (const TrackSegment& s : segments) {
    if (!rows.empty()) {
      TrackRow& r = rows.back();
      if (!r.coast && r.from == s.from && r.until == s.until && r.points.back() == s.a) {
        r.points.push_back(s.b);
        r.coast = s.coast;
        continue;
      }
    }
    rows.push_back({s.from, s.until, s.coast, {s.a, s.b}});
  }
  return rows;
}

}  // namespace temporama::import
