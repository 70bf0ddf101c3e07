#include "import/PoliticalMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <tuple>

#include "import/TsvOut.h"
#include "kit/Dates.h"
#include "map/BorderTables.h"

namespace temporama::import {

namespace {
constexpr double kScriptEnd = 1997.0 + 11.0 / 12.0 + 30.0 / 372.0;  // 31 December 1997
constexpr int kTableHeights[] = {480, 768, 1080, 1440};

double DayBefore(int year) {
  // 31 December of the year before: for BC years the year before -N is -(N+1).
  if (year > 1) return kit::YearValue(year - 1, 12, 31, false);
  const int bcYear = year == 1 ? 1 : -year + 1;
  return kit::YearValue(bcYear, 12, 31, true);
}

void Detail(SliceResult& r, const LabelGrid& land, const LabelGrid& fineLand) {
  SliceMap sm;
  sm.labels = LabelGrid(land.res, land.width, land.height);
  for (std::size_t k = 0; k < r.base.size(); ++k) sm.labels.cells[k] = r.base[k];
  FinishSliceMap(sm, std::lround(MinPieceArea(r.level) / (land.res * land.res)),
                 std::lround(MinPieceArea(r.westLevel) / (land.res * land.res)));
  r.traced = TraceBoundaries(sm.labels, BoundaryKind::Borders);
  r.pieces = std::move(sm.pieces);
  r.tolerancePx = TolerancePx(r.level);
  r.westTolerancePx = TolerancePx(r.westLevel);
  r.borders = SimplifyBorders(r.traced, land, r.tolerancePx, r.westTolerancePx, kWestLon, &fineLand);
}

// The level a slice starts from, and the lowest the lowering pass takes it
// back to.
int StartLevel(int year) {
  if (year < -1000) return 3;  // the full script keeps every record taken before 1000 BC
  // Slices less than a century apart share the tables (rows free a century
  // after their end in the full script).
  if (year >= 1492 && year <= 1815) return 3;
  if (year >= 1880 && year <= 1945) return 3;
  return 0;
}

// The track records of all slices as they stand.
void MergeTracks(PoliticalMap& pm) {
  std::vector<SliceBorders> sb;
  for (const SliceResult& s : pm.slices) sb.push_back({s.from, s.until, s.borders});
  pm.tracks = MergeSlices(sb);
  pm.tracks.insert(pm.tracks.end(), pm.extra.begin(), pm.extra.end());
  std::stable_sort(pm.tracks.begin(), pm.tracks.end(),
                   [](const TrackSegment& a, const TrackSegment& b) { return a.from < b.from; });
}
}  // namespace

double MinPieceArea(int level) { return 1.55 * (1 << level); }

namespace {
// The land at a coarser resolution: a cell is land when most of its
// subcells are.
LabelGrid Downsample(const LabelGrid& fine, int f) {
  LabelGrid g(fine.res * f, fine.width / f, fine.height / f);
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i) {
      int n = 0;
      for (int b = 0; b < f; ++b)
        for (int a = 0; a < f; ++a) n += fine.At(i * f + a, j * f + b) >= 0;
      g.At(i, j) = 2 * n >= f * f ? 0 : LabelGrid::kWater;
    }
  return g;
}
}  // namespace
double TolerancePx(int level) {
  double t = 1.0;
  for (int k = 0; k < level; ++k) t *= 1.4;
  return t;
}

std::vector<double> RunStarts(const std::filesystem::path& erasFile) {
  std::vector<double> starts = {*kit::ParseDate("3600000 BC")};
  std::ifstream in(erasFile);
  std::string line;
  int column = -1;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::size_t a = 0;
    for (;;) {
      const std::size_t b = line.find('\t', a);
      cells.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    if (column < 0) {
      for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k] == "start") column = static_cast<int>(k);
      if (column < 0) break;
      continue;
    }
    if (column < static_cast<int>(cells.size()))
      if (auto d = kit::ParseDate(cells[static_cast<std::size_t>(column)])) starts.push_back(*d);
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

namespace {

// Rasterises every slice shown before the script ends and details it at its
// start level; land a slice leaves unclaimed stays with the carried peoples.
void AddSlices(PoliticalMap& pm, const Geography& geo, const std::filesystem::path& folder,
               const std::map<std::string, double>& carryUntil, std::string& log) {
  const Geography coarse{pm.land, {}, {}, geo.waterLines};
  const std::vector<SliceFile> files = ListSlices(folder);
  SliceOptions opt;
  UnclaimedLandCarry carry(carryUntil);
  for (std::size_t k = 0; k < files.size(); ++k) {
    const double from = SliceDate(files[k].year);
    if (from > kScriptEnd) break;  // never shown
    SliceResult r;
    r.file = files[k];
    r.from = from;
    r.until = (k + 1 < files.size() && SliceDate(files[k + 1].year) <= kScriptEnd) ? DayBefore(files[k + 1].year)
                                                                                   : kScriptEnd;
    {
      SliceMap sm = BuildSliceMap(files[k], coarse, pm.registry, opt, log);
      r.base.assign(sm.labels.cells.begin(), sm.labels.cells.end());
    }
    if (const long given = carry.Apply(r.from, r.base, pm.registry))
      log += "slice " + SliceDateText(r.file.year) + ": " + std::to_string(given) +
             " unclaimed land cells left with the peoples of earlier maps\n";
    r.level = r.westLevel = StartLevel(r.file.year);
    // The Americas before 1492 start coarse: in the full script their last
    // records hold west-table rows for a century after 1491, beside the
    // detailed maps of 1492 and 1500. The lowering below gives back what
    // those leave room for.
    if (r.file.year < 1492) r.westLevel = std::max(r.westLevel, 3);
    Detail(r, pm.land, geo.land);
    pm.slices.push_back(std::move(r));
  }
}

// The records each slice brings into each table, at 480 lines.
std::vector<std::array<int, kBorderTables>> FreshRecords(const PoliticalMap& pm) {
  const MapRaster at480(480);
  std::vector<std::array<int, kBorderTables>> fresh(pm.slices.size(), std::array<int, kBorderTables>{});
  for (const TrackSegment& t : pm.tracks) {
    std::size_t k = 0;
    while (k + 1 < pm.slices.size() && pm.slices[k + 1].from <= t.from) ++k;
    int x1, y1, x2, y2;
    at480.Project(t.a, x1, y1);
    at480.Project(t.b, x2, y2);
    const int minX = std::min(x1, x2), maxX = std::max(x1, x2), minY = std::min(y1, y2), maxY = std::max(y1, y2);
    const TableChoice wants = TablesForSegment(minX, minY, maxX, maxY, at480.Scale());
    for (int q = 0; q < kBorderTables; ++q) fresh[k][static_cast<std::size_t>(q)] += wants.takes[q];
  }
  return fresh;
}

// The slices whose detail level goes up after one round of runs: behind
// each overflow, among the slices whose records the table still holds, the
// one that brought the most new records into that table, and the others
// that brought nearly as many. Overflows of the west table raise the level
// of the Americas, the others that of the rest of the world.
struct Raises {
  std::vector<char> rest, west;
  bool any = false;  // some run overflowed
};

Raises FindRaises(const PoliticalMap& pm, const std::vector<double>& starts, const std::vector<int>& heights) {
  const std::vector<std::array<int, kBorderTables>> fresh = FreshRecords(pm);
  Raises raises{std::vector<char>(pm.slices.size(), 0), std::vector<char>(pm.slices.size(), 0)};
  for (double start : starts)
    for (int h : heights) {
      const TableRun run = SimulateTables(pm.tracks, start, h);
      for (int t = 0; t < TableRun::kTables; ++t) {
        if (!run.full[t]) continue;
        raises.any = true;
        const double when = run.firstFullDate[t];
        // Before -1000 the tables keep everything taken since the start;
        // later only the last century or two stay.
        const double since = when < -1000 ? start : when - 200;
        const bool westTable = t == kAmericaTable;
        std::vector<char>& raise = westTable ? raises.west : raises.rest;
        auto levelOf = [&](std::size_t k) { return westTable ? pm.slices[k].westLevel : pm.slices[k].level; };
        auto behind = [&](std::size_t k) {
          return pm.slices[k].from <= when && pm.slices[k].until >= since && levelOf(k) < 8;
        };
        auto brought = [&](std::size_t k) { return fresh[k][static_cast<std::size_t>(t)]; };
        int best = -1;
        for (std::size_t k = 0; k < pm.slices.size(); ++k)
          if (behind(k) && (best < 0 || brought(k) > brought(static_cast<std::size_t>(best))))
            best = static_cast<int>(k);
        if (best < 0) continue;
        raise[static_cast<std::size_t>(best)] = 1;
        for (std::size_t k = 0; k < pm.slices.size(); ++k)
          if (behind(k) && 2 * brought(k) >= brought(static_cast<std::size_t>(best))) raise[k] = 1;
        std::fprintf(stderr, "  run from %.0f at %d: %s table full at %.0f; raising %s\n", start, h, TableName(t), when,
                     SliceDateText(pm.slices[static_cast<std::size_t>(best)].file.year).c_str());
      }
    }
  return raises;
}

// Raises the detail level of the slices behind each overflow, round after
// round, until every run fits: at the smallest and largest maps while
// tuning, then at every height.
void RaiseUntilTablesFit(PoliticalMap& pm, const Geography& geo, const std::vector<double>& starts, std::string& log) {
  std::vector<int> heights = {480, 1440};
  for (int round = 0; round < 40; ++round) {
    MergeTracks(pm);
    const Raises raises = FindRaises(pm, starts, heights);
    std::fprintf(stderr, "border round %d: %s\n", round, raises.any ? "overflow" : "fits");
    if (!raises.any && heights.size() == 2) {
      heights.assign(std::begin(kTableHeights), std::end(kTableHeights));
      continue;
    }
    if (!raises.any) {
      Appendf(log, "borders: the tables hold in every run after %d rounds\n", round);
      return;
    }
    for (std::size_t k = 0; k < pm.slices.size(); ++k)
      if (raises.rest[k] || raises.west[k]) {
        pm.slices[k].level += raises.rest[k];
        pm.slices[k].westLevel += raises.west[k];
        Detail(pm.slices[k], pm.land, geo.land);
      }
  }
}

bool TablesFit(PoliticalMap& pm, const std::vector<double>& starts) {
  MergeTracks(pm);
  for (double start : starts)
    for (int h : kTableHeights)
      if (SimulateTables(pm.tracks, start, h).Overflowed()) return false;
  return true;
}

// The raising only goes up, and a slice raised early may not need its level
// once others were raised after it: lowers the slices again, one level at a
// time and the most simplified first, wherever every run still fits.
// Returns the number of levels lowered.
int LowerWhileTablesFit(PoliticalMap& pm, const Geography& geo, const std::vector<double>& starts) {
  int lowered = 0;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<std::tuple<int, std::size_t, bool>> order;  // (-level, slice, west)
    for (std::size_t k = 0; k < pm.slices.size(); ++k) {
      const int start = StartLevel(pm.slices[k].file.year);
      if (pm.slices[k].level > start) order.push_back({-pm.slices[k].level, k, false});
      if (pm.slices[k].westLevel > start) order.push_back({-pm.slices[k].westLevel, k, true});
    }
    std::sort(order.begin(), order.end());
    for (auto [negLevel, k, west] : order) {
      SliceResult saved = pm.slices[k];
      (west ? pm.slices[k].westLevel : pm.slices[k].level) -= 1;
      Detail(pm.slices[k], pm.land, geo.land);
      if (TablesFit(pm, starts)) {
        changed = true;
        ++lowered;
      } else {
        pm.slices[k] = std::move(saved);
      }
    }
  }
  MergeTracks(pm);
  return lowered;
}

// Each slice's levels and lines, and the tables' use in every run at the
// smallest and the largest map.
void LogSlicesAndTables(const PoliticalMap& pm, const std::vector<double>& starts, std::string& log) {
  for (const SliceResult& s : pm.slices) {
    std::size_t segs = 0;
    for (const BorderLine& b : s.borders) segs += b.points.size() - 1;
    Appendf(log, "borders %-8s level %d (%.2f px, pieces over %.1f sq deg), Americas %d: %zu lines, %zu segments\n",
            SliceDateText(s.file.year).c_str(), s.level, s.tolerancePx, MinPieceArea(s.level), s.westLevel,
            s.borders.size(), segs);
  }
  for (double start : starts)
    for (int h : {480, 1440}) {
      const TableRun run = SimulateTables(pm.tracks, start, h);
      Appendf(log, "tables from %12.3f at %4d: main %4d west %3d south %3d east %3d%s\n", start, h, run.highWater[0],
              run.highWater[1], run.highWater[2], run.highWater[3], run.Overflowed() ? "  FULL" : "");
      for (int t = 0; t < TableRun::kTables; ++t)
        if (run.full[t])
          Appendf(log, "    %s table full %d times, first at %.1f\n", TableName(t), run.full[t], run.firstFullDate[t]);
    }
  Appendf(log, "track records: %zu segments\n", pm.tracks.size());
}

}  // namespace

PoliticalMap BuildPoliticalMap(const Geography& geo, const std::filesystem::path& folder,
                               const std::vector<double>& starts, const std::vector<TrackSegment>& extra,
                               std::string& log, const std::map<std::string, double>& carryUntil) {
  PoliticalMap pm;
  pm.extra = extra;
  pm.land = Downsample(geo.land, 2);
  AddSlices(pm, geo, folder, carryUntil, log);
  RaiseUntilTablesFit(pm, geo, starts, log);
  const int lowered = LowerWhileTablesFit(pm, geo, starts);
  Appendf(log, "borders: %d levels lowered again\n", lowered);
  LogSlicesAndTables(pm, starts, log);
  return pm;
}

}  // namespace temporama::import
