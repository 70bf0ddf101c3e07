#include "import/Borders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "import/Geography.h"
#include "import/Simplify.h"

namespace temporama::import {
namespace {

// Moves a border's coast end about two pixels of the smallest map out into
// the water beside it. The program cuts a coast-flagged segment at the
// first sea pixel along it, looking up to 20 pixels past its end; from an
// end on the coast itself, a border that meets the shore at a slant walks
// along the land and may find no sea, and the gap it leaves between border
// and coast lets fills run into the neighbour. From an end in the water the
// cut always falls on the coast, at every screen height.
LonLat IntoWater(LonLat end, const LabelGrid& g) {
  const int ci = static_cast<int>(std::lround((end.lon - g.west) / g.res));  // the corner nearest the end
  const int cj = static_cast<int>(std::lround((g.north - end.lat) / g.res));
  // The way out to the water: the water cells around, the nearer the more.
  constexpr int kReach = 3;
  double sx = 0, sy = 0;  // in pixels of the 480-line map, y northward
  for (int j = cj - kReach; j < cj + kReach; ++j)
    for (int i = ci - kReach; i < ci + kReach; ++i) {
      if (!g.inside(i, j) || g.at(i, j) != LabelGrid::kWater) continue;
      const double dx = (g.centreLon(i) - end.lon) * kPxPerLon480, dy = (g.centreLat(j) - end.lat) * kPxPerLat480;
      const double d2 = dx * dx + dy * dy;
      sx += dx / d2;
      sy += dy / d2;
    }
  const double n = std::hypot(sx, sy);
  if (n == 0) return end;
  constexpr double kPushPx = 2.0;
  return {std::clamp(RoundCoordinate(end.lon + sx / n * kPushPx / kPxPerLon480), -180.0, 180.0),
          std::clamp(RoundCoordinate(end.lat + sy / n * kPushPx / kPxPerLat480), LabelGrid::kBottomLat,
                     LabelGrid::kTopLat)};
}

}  // namespace

std::vector<BorderLine> SimplifyBorders(const std::vector<CornerLine>& traced, const LabelGrid& g, double tol,
                                        double westTol, double westLon) {
  std::vector<BorderLine> out;
  for (const CornerLine& cl : traced) {
    std::vector<LonLat> pts;
    pts.reserve(cl.corners.size());
    bool west = false;
    for (auto [i, j] : cl.corners) {
      pts.push_back({RoundCoordinate(g.cornerLon(i)), RoundCoordinate(g.cornerLat(j))});
      west = west || pts.back().lon < westLon;
    }
    std::vector<LonLat> s = Simplify(pts, west ? westTol : tol);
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
    if (l.coast) l.points.back() = IntoWater(l.points.back(), g);
  return out;
}

namespace {
using Key = std::tuple<long, long, long, long, bool>;
Key KeyOf(LonLat a, LonLat b, bool coast) {
  return {std::lround(a.lat * 100), std::lround(a.lon * 100), std::lround(b.lat * 100), std::lround(b.lon * 100), coast};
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
  std::stable_sort(records.begin(), records.end(), [](const TrackSegment& a, const TrackSegment& b) { return a.from < b.from; });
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
