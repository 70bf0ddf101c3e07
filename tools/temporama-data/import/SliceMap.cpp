/*
 * Turns one political-map slice file into a grid of polity labels cut to the atlas's land, then
 * into pieces. BuildSliceMap reads the features and rasterizes them by size into a LabelGrid. It
 * masks the grid to the atlas's land, spreads labels over uncovered land and burns in water lines.
 * FinishSliceMap then merges small pieces and lists the rest with FindPieces. Ids come from the
 * PolityRegistry passed in, so a name keeps its id in every slice built with it.
 * UnclaimedLandCarry keeps per-cell state from slice to slice.
 */
#include "import/SliceMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <regex>
#include <set>
#include <unordered_map>

#include "import/GridWalk.h"
#include "import/TsvOut.h"
#include "kit/Dates.h"

namespace temporama::import {

// Marks land not yet given a polity, apart from water and from polity ids, which are 0 or more.
constexpr std::int32_t kUnlabelled = -3;

std::vector<SliceFile> ListSlices(const std::filesystem::path& folder) {
  std::vector<SliceFile> out;
  // The whole file name must match: "world_1066.geojson" gives 1066, "world_bc500.geojson" gives
  // -500, and any other file is skipped.
  const std::regex re("world_(bc)?([0-9]+)\\.geojson");
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::smatch m;
    const std::string name = e.path().filename().string();
    if (!std::regex_match(name, m, re)) continue;
    const int n = std::stoi(m[2].str());
    out.push_back({m[1].matched ? -n : n, e.path()});
  }
  std::sort(out.begin(), out.end(), [](const SliceFile& a, const SliceFile& b) { return a.year < b.year; });
  return out;
}

// A BC year passes its magnitude with the BC flag: -500 becomes YearValue(500, 1, 1, true).
double SliceDate(int year) { return year < 0 ? kit::YearValue(-year, 1, 1, true) : kit::YearValue(year, 1, 1, false); }
std::string SliceDateText(int year) { return year < 0 ? std::to_string(-year) + " BC" : std::to_string(year); }

int PolityRegistry::Id(const std::string& name) {
  // The empty name is id 0, which the constructor already holds, so it is never added again.
  if (name.empty()) return 0;
  auto it = ids_.find(name);
  if (it != ids_.end()) return it->second;
  // A new name takes the next index, so ids run densely from 1 in order of first call.
  const int id = static_cast<int>(names_.size());
  names_.push_back(name);
  ids_[name] = id;
  return id;
}

std::string CulturalRegion(LonLat c) {
  const double lon = c.lon, lat = c.lat;
  // Boxes are tried in order: Australia, then South America, then a chain for North America.
  // Example (-100, 45): not south of 7, not north of 50, east of -114, -110 and -103, west of -95,
  // giving "Plains peoples".
  if (lon >= 110 && lon <= 155 && lat <= -10 && lat >= -45) {
    if (lat < -39) return "Tasmanian peoples";
    return lat > -25 ? "Aboriginal north" : "Aboriginal south";
  }
  if (lon >= -82 && lon <= -34 && lat < 13 && lat > -56) {
    if (lat < -36) return "Patagonian peoples";
    if (lon < -69 && lat < 2) return "Andean peoples";
    if (lat < -16) return "Chaco peoples";
    return "Amazonian peoples";
  }
  // Anything outside the North American box (west of -168, east of -50 or south of 7) keeps its
  // own name.
  if (lon < -168 || lon > -50 || lat < 7) return "";
  if (lat >= 60) return "Arctic peoples";
  if (lat >= 50 && lon > -130) return "Subarctic peoples";
  if (lon <= -123 && lat >= 42) return "Northwest Coast";
  if (lat < 25 || (lat < 28 && lon > -98)) return lat < 24 && lon > -87 ? "Caribbean peoples" : "Mesoamerican peoples";
  if (lon <= -114 && lat < 42) return "California peoples";
  if (lon <= -110 && lat >= 38) return "Plateau peoples";
  if (lon <= -103 && lat < 38) return "Southwest peoples";
  if (lon <= -95) return "Plains peoples";
  return lat >= 36 ? "Woodland peoples" : "Southeast peoples";
}

bool IsCulturalRegion(const std::string& name) {
  // Must list every name CulturalRegion can return; a region added there has to be added here too.
  static const std::set<std::string> regions = {
      "Tasmanian peoples", "Aboriginal north",     "Aboriginal south",   "Patagonian peoples", "Andean peoples",
      "Chaco peoples",     "Amazonian peoples",    "Arctic peoples",     "Subarctic peoples",  "Northwest Coast",
      "Caribbean peoples", "Mesoamerican peoples", "California peoples", "Plateau peoples",    "Southwest peoples",
      "Plains peoples",    "Woodland peoples",     "Southeast peoples"};
  return regions.count(name) != 0;
}

namespace {

// Shoelace area in square degrees per ring. The first ring counts as the outer one and later rings
// as holes. Each ring's absolute value is taken, so winding direction does not matter: an outer
// ring of 1 with a hole of 0.25 gives 0.75.
double PolygonArea(const Polygon& p) {
  double a = 0;
  for (std::size_t r = 0; r < p.size(); ++r) {
    double s = 0;
    const Ring& ring = p[r];
    for (std::size_t k = 0, m = ring.size() - 1; k < ring.size(); m = k++)
      s += (ring[m].lon + ring[k].lon) * (ring[m].lat - ring[k].lat);
    a += (r == 0 ? 1 : -1) * std::abs(s) / 2;
  }
  return std::abs(a);
}

}  // namespace

void FillUnlabelledLand(LabelGrid& g) {
  // Every labelled land cell, unclaimed (0) included, seeds one breadth-first walk at once. Each
  // unlabelled cell thus takes the label of whichever labelled cell reaches it first.
  std::deque<GridCell> queue;
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i)
      if (g.At(i, j) >= 0) queue.push_back({i, j});
  WalkBreadthFirst(queue, g.width, g.height, [&](GridCell from, GridCell to) {
    std::int32_t& c = g.At(to.x, to.y);
    // Water and already labelled cells are never entered, so labels only spread over unlabelled
    // land.
    if (c != kUnlabelled) return false;
    c = g.At(from.x, from.y);
    return true;
  });
  for (auto& c : g.cells)
    if (c == kUnlabelled) c = 0;  // land with no labelled land connected to it
}

long MergeSmallPieces(LabelGrid& g, long minCells, int westColumns, long minCellsWest) {
  // Each pass merges every small piece into the larger neighbouring piece it
  // shares the longest border with; merging only into larger pieces keeps
  // two small neighbours from swapping labels. Passes repeat while pieces
  // merge, so that chains of small pieces end in a large one.
  long merged = 0;
  // The pass cap bounds the work; a chain of small pieces longer than the passes allow may stay
  // partly unmerged.
  for (int pass = 0; pass < 12; ++pass) {
    const Components comp = FindComponents(g);
    std::unordered_map<int, std::map<int, long>> shared;  // small piece -> neighbour piece -> edge count
    std::vector<char> west(comp.label.size(), 0);
    for (std::size_t k = 0; k < g.cells.size(); ++k)
      if (static_cast<int>(k % static_cast<std::size_t>(g.width)) < westColumns) west[comp.component[k]] = 1;
    // Water components (label below 0) are never small and are never merge targets.
    auto isSmall = [&](int id) { return comp.label[id] >= 0 && comp.size[id] < (west[id] ? minCellsWest : minCells); };
    auto note = [&](std::size_t a, std::size_t b) {
      const int ca = comp.component[a], cb = comp.component[b];
      // Only borders between land cells of different components are counted, so a piece with only
      // water around it gets no entry and stays.
      if (ca == cb || g.cells[a] < 0 || g.cells[b] < 0) return;
      if (isSmall(ca)) ++shared[ca][cb];
      if (isSmall(cb)) ++shared[cb][ca];
    };
    for (int j = 0; j < g.height; ++j)
      for (int i = 0; i < g.width; ++i) {
        // Each cell is paired with its right and lower neighbour only, so every shared edge is
        // counted exactly once.
        const std::size_t k = static_cast<std::size_t>(j) * g.width + i;
        if (i + 1 < g.width) note(k, k + 1);
        if (j + 1 < g.height) note(k, k + g.width);
      }
    // -99 means the piece keeps its label this pass.
    std::vector<std::int32_t> target(comp.label.size(), -99);
    long now = 0;
    for (auto& [id, counts] : shared) {
      int best = -1;
      long bestCount = -1;
      for (auto [nb, n] : counts) {
        // Larger means more cells, or equal size and a higher component id. This order is strict:
        // of two small pieces of 5 cells with ids 3 and 7, only 3 merges, into 7.
        const bool larger = comp.size[nb] > comp.size[id] || (comp.size[nb] == comp.size[id] && nb > id);
        if (larger && n > bestCount) {
          best = nb;
          bestCount = n;
        }
      }
      // Every neighbour is smaller or equal-and-lower, so the piece waits for a later pass.
      if (best < 0) continue;
      target[id] = comp.label[best];
      ++now;
    }
    if (now == 0) break;
    // Targets are all chosen from the pass's starting snapshot before any cell changes, so one
    // merge cannot affect another choice in the same pass.
    for (std::size_t k = 0; k < g.cells.size(); ++k)
      if (target[comp.component[k]] != -99) g.cells[k] = target[comp.component[k]];
    merged += now;
  }
  return merged;
}

std::vector<Piece> FindPieces(const LabelGrid& g) {
  // Finds each piece's innermost cell and bounds in three scans. The first marks edge cells: a
  // cell is on the edge when a 4-neighbour is off the grid or has another label. A breadth-first
  // walk then measures the depth of the other cells. A last row-major scan builds one Piece per
  // component.
  const Components comp = FindComponents(g);
  // Distance of every land cell to the edge of its piece (4-steps), and
  // the pieces with land of another label beside them.
  std::vector<int> dist(g.cells.size(), -1);
  std::vector<char> touchesLand(comp.label.size(), 0);
  auto index = [&](GridCell c) { return static_cast<std::size_t>(c.y) * g.width + c.x; };
  std::deque<GridCell> queue;
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i) {
      const std::size_t k = index({i, j});
      if (g.cells[k] < 0) continue;
      const int nx[4] = {i + 1, i - 1, i, i}, ny[4] = {j, j, j + 1, j - 1};
      for (int d = 0; d < 4; ++d) {
        // A same-label neighbour inside the grid makes no edge in that direction.
        if (g.Inside(nx[d], ny[d]) && g.At(nx[d], ny[d]) == g.cells[k]) continue;
        // A cell with several open sides is queued only once.
        if (dist[k] < 0) queue.push_back({i, j});
        dist[k] = 0;
        // Land of another label beside the piece means it is not an island.
        if (g.Inside(nx[d], ny[d]) && g.At(nx[d], ny[d]) >= 0) touchesLand[comp.component[k]] = 1;
      }
    }
  WalkBreadthFirst(queue, g.width, g.height, [&](GridCell from, GridCell to) {
    const std::size_t k = index(from), m = index(to);
    // The walk never enters measured cells or cells of another label, so a depth never crosses
    // into a neighbouring piece.
    if (dist[m] >= 0 || g.cells[m] != g.cells[k]) return false;
    dist[m] = dist[k] + 1;
    return true;
  });
  std::vector<int> pieceOf(comp.label.size(), -1);
  std::vector<Piece> pieces;
  std::vector<std::size_t> best;
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * g.width + i;
      if (g.cells[k] < 0) continue;
      const int id = comp.component[k];
      if (pieceOf[id] < 0) {
        pieceOf[id] = static_cast<int>(pieces.size());
        Piece p;
        p.polity = g.cells[k];
        p.island = !touchesLand[id];
        // Rows run north to south, so the north bound is the largest corner latitude and the south
        // bound the smallest.
        p.west = g.CornerLon(i);
        p.east = g.CornerLon(i + 1);
        p.north = g.CornerLat(j);
        p.south = g.CornerLat(j + 1);
        pieces.push_back(p);
        best.push_back(k);
      }
      Piece& p = pieces[pieceOf[id]];
      ++p.cells;
      p.west = std::min(p.west, g.CornerLon(i));
      p.east = std::max(p.east, g.CornerLon(i + 1));
      p.north = std::max(p.north, g.CornerLat(j));
      p.south = std::min(p.south, g.CornerLat(j + 1));
      // The strict comparison keeps the first cell in row-major order among equally deep cells; a
      // piece made only of edge cells, such as a single cell, has depth 0.
      if (dist[k] > dist[best[pieceOf[id]]]) best[pieceOf[id]] = k;
    }
  for (std::size_t n = 0; n < pieces.size(); ++n) {
    const int i = static_cast<int>(best[n] % g.width), j = static_cast<int>(best[n] / g.width);
    pieces[n].inner = {g.CentreLon(i), g.CentreLat(j)};
    pieces[n].innerDistance = dist[best[n]];
  }
  return pieces;
}

void FinishSliceMap(SliceMap& sm, long minPieceCells, long minPieceCellsWest) {
  // Merging must come first, so the piece list describes the merged labels; the west limit is
  // kWestLon turned into a grid column.
  MergeSmallPieces(sm.labels, minPieceCells, sm.labels.Column(kWestLon), minPieceCellsWest);
  sm.pieces = FindPieces(sm.labels);
}

SliceMap BuildSliceMap(const SliceFile& slice, const Geography& geo, PolityRegistry& registry, const SliceOptions& opt,
                       std::string& log) {
  std::vector<Feature> features = ReadFeatures(slice.path);
  SliceMap sm;
  sm.labels = LabelGrid(geo.land.res, geo.land.width, geo.land.height);
  LabelGrid& g = sm.labels;

  struct Item {
    const Feature* f;
    double area;
    std::string name;
  };
  std::vector<Item> items;
  // Both ends of the grouping window are inclusive.
  const bool grouping = slice.year >= opt.groupFromYear && slice.year <= opt.groupToYear;
  for (const Feature& f : features) {
    // The centre is the area-weighted mean of each polygon's outer-ring vertex average. Polygons
    // of area 2 at lon 10 and area 1 at lon 40 give (20 + 40) / 3 = 20.
    double area = 0, cx = 0, cy = 0;
    for (const Polygon& p : f.polygons) {
      const double a = PolygonArea(p);
      area += a;
      if (!p.empty() && !p[0].empty()) {
        double sx = 0, sy = 0;
        for (const LonLat& q : p[0]) {
          sx += q.lon;
          sy += q.lat;
        }
        cx += a * sx / p[0].size();
        cy += a * sy / p[0].size();
      }
    }
    std::string name = f.name;
    // Unclaimed land between the grouped nations, whatever its size, joins
    // their region too.
    if (grouping && (area < opt.groupBelowSqDeg || name.empty()) && area > 0 &&
        (f.subjectTo.empty() || f.subjectTo == f.name)) {
      const std::string region = CulturalRegion({cx / area, cy / area});
      if (!region.empty()) name = region;
    }
    items.push_back({&f, area, name});
  }
  // Unclaimed land first, then larger polities under smaller ones, so that
  // an overlap goes to the more specific polygon; file order breaks ties.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.name.empty() != b.name.empty()) return a.name.empty();
    return a.area > b.area;
  });
  // Cells that no feature covers stay recognisable as unlabelled for the fill below.
  for (auto& c : g.cells) c = kUnlabelled;
  for (const Item& it : items) {
    // Ids are taken in sorted order, so a slice registers its new names by that order, not file
    // order; an empty name draws unclaimed land (0).
    const int id = registry.Id(it.name);
    for (const Polygon& p : it.f->polygons) RasterizePolygon(g, p, id);
  }
  // Cut to the atlas's land: water stays water, land the slice leaves out
  // takes its nearest polity.
  for (std::size_t k = 0; k < g.cells.size(); ++k)
    if (geo.land.cells[k] < 0)
      g.cells[k] = LabelGrid::kWater;
    else if (g.cells[k] == kUnlabelled || g.cells[k] < 0)
      g.cells[k] = kUnlabelled;
  // Filling before the water lines are burned lets labels spread across where rivers will later
  // cut the land.
  FillUnlabelledLand(g);
  for (const GeoLine& w : geo.waterLines)
    for (std::size_t k = 0; k + 1 < w.points.size(); ++k) BurnLine(g, w.points[k], w.points[k + 1], LabelGrid::kWater);
  Appendf(log, "slice %s: %zu features\n", SliceDateText(slice.year).c_str(), features.size());
  return sm;
}

long UnclaimedLandCarry::Apply(double from, std::vector<std::int16_t>& cells, const PolityRegistry& registry) {
  // With no carry dates there is nothing to give and people_ is not even sized.
  if (until_.empty()) return 0;
  people_.resize(cells.size(), 0);
  // Caches each id's carry date; 0 stands for a polity that is not carried.
  std::map<std::int16_t, double> until;  // per label id, the carry date of a carried people
  auto carryDate = [&](std::int16_t id) {
    auto it = until.find(id);
    if (it == until.end()) {
      const auto named = until_.find(registry.Name(id));
      it = until.emplace(id, named == until_.end() ? 0.0 : named->second).first;
    }
    return it->second;
  };
  long given = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const std::int16_t id = cells[k];
    // A cell showing a carried people records it. A cell of any other polity keeps its old record,
    // so the people comes back whenever that land falls unclaimed again before the carry date.
    if (id > 0 && carryDate(id) != 0) {
      people_[k] = id;
    } else if (id == 0 && people_[k] > 0 && from < carryDate(people_[k])) {
      cells[k] = people_[k];
      ++given;
    }
  }
  return given;
}

}  // namespace temporama::import
