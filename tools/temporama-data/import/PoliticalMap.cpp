#include "import/PoliticalMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <tuple>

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
        for (int a = 0; a < f; ++a) n += fine.at(i * f + a, j * f + b) >= 0;
      g.at(i, j) = 2 * n >= f * f ? 0 : LabelGrid::kWater;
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

PoliticalMap BuildPoliticalMap(const Geography& geo, const std::filesystem::path& folder,
                               const std::vector<double>& starts, const std::vector<TrackSegment>& extra,
                               std::string& log) {
  PoliticalMap pm;
  pm.extra = extra;
  pm.land = Downsample(geo.land, 2);
  const Geography coarse{pm.land, {}, {}, geo.waterLines};
  const std::vector<SliceFile> files = ListSlices(folder);
  SliceOptions opt;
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
    r.level = r.westLevel = StartLevel(r.file.year);
    // The Americas before 1492 start coarse: in the full script their last
    // records hold west-table rows for a century after 1491, beside the
    // detailed maps of 1492 and 1500. The lowering below gives back what
    // those leave room for.
    if (r.file.year < 1492) r.westLevel = std::max(r.westLevel, 3);
    Detail(r, pm.land, geo.land);
    pm.slices.push_back(std::move(r));
  }

  // Raise the detail level of the slice behind each overflow, one at a
  // time, until every run fits: the slice among those whose records the
  // table still holds at the overflow that brought the most new records
  // into that table.
  char line[300];
  const MapRaster at480(480);
  std::vector<int> heights = {480, 1440};
  for (int round = 0; round < 40; ++round) {
    MergeTracks(pm);
    // New records per slice and table.
    std::vector<std::array<int, 4>> fresh(pm.slices.size(), std::array<int, 4>{0, 0, 0, 0});
    for (const TrackSegment& t : pm.tracks) {
      std::size_t k = 0;
      while (k + 1 < pm.slices.size() && pm.slices[k + 1].from <= t.from) ++k;
      int x1, y1, x2, y2;
      at480.Project(t.a, x1, y1);
      at480.Project(t.b, x2, y2);
      const int minX = std::min(x1, x2), maxX = std::max(x1, x2), minY = std::min(y1, y2), maxY = std::max(y1, y2);
      const TableChoice wants = TablesForSegment(minX, minY, maxX, maxY, at480.scale());
      for (int q = 0; q < 4; ++q) fresh[k][q] += wants.takes[q];
    }
    // Overflows of the west table raise the detail level of the Americas,
    // the others that of the rest of the world.
    std::vector<char> bump(pm.slices.size(), 0), bumpWest(pm.slices.size(), 0);
    bool any = false;
    // The smallest and largest maps while tuning; every height at the end.
    for (double start : starts)
      for (int h : heights) {
        const TableRun run = SimulateTables(pm.tracks, start, h);
        for (int t = 0; t < TableRun::kTables; ++t) {
          if (!run.full[t]) continue;
          any = true;
          const double when = run.firstFullDate[t];
          // Before -1000 the tables keep everything taken since the start;
          // later only the last century or two stay.
          const double since = when < -1000 ? start : when - 200;
          const bool westTable = t == 1;
          std::vector<char>& raise = westTable ? bumpWest : bump;
          auto levelOf = [&](std::size_t k) { return westTable ? pm.slices[k].westLevel : pm.slices[k].level; };
          auto behind = [&](std::size_t k) {
            return pm.slices[k].from <= when && pm.slices[k].until >= since && levelOf(k) < 8;
          };
          int best = -1;
          for (std::size_t k = 0; k < pm.slices.size(); ++k)
            if (behind(k) && (best < 0 || fresh[k][t] > fresh[static_cast<std::size_t>(best)][t]))
              best = static_cast<int>(k);
          if (best >= 0) {
            raise[static_cast<std::size_t>(best)] = 1;
            // Others that brought nearly as much into the table go up too.
            for (std::size_t k = 0; k < pm.slices.size(); ++k)
              if (behind(k) && 2 * fresh[k][t] >= fresh[static_cast<std::size_t>(best)][t]) raise[k] = 1;
            std::fprintf(stderr, "  run from %.0f at %d: %s table full at %.0f; raising %s\n", start, h, TableName(t),
                         when, SliceDateText(pm.slices[static_cast<std::size_t>(best)].file.year).c_str());
          }
        }
      }
    std::fprintf(stderr, "border round %d: %s\n", round, any ? "overflow" : "fits");
    if (!any && heights.size() == 2) {
      heights.assign(std::begin(kTableHeights), std::end(kTableHeights));
      continue;
    }
    if (!any) {
      std::snprintf(line, sizeof line, "borders: the tables hold in every run after %d rounds\n", round);
      log += line;
      break;
    }
    for (std::size_t k = 0; k < pm.slices.size(); ++k)
      if (bump[k] || bumpWest[k]) {
        pm.slices[k].level += bump[k];
        pm.slices[k].westLevel += bumpWest[k];
        Detail(pm.slices[k], pm.land, geo.land);
      }
  }
  // The raising only goes up, and a slice raised early may not need its
  // level once others were raised after it: lower the slices again, one
  // level at a time and the most simplified first, wherever every run still
  // fits.
  auto fits = [&] {
    MergeTracks(pm);
    for (double start : starts)
      for (int h : kTableHeights)
        if (SimulateTables(pm.tracks, start, h).Overflowed()) return false;
    return true;
  };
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
      if (fits()) {
        changed = true;
        ++lowered;
      } else {
        pm.slices[k] = std::move(saved);
      }
    }
  }
  MergeTracks(pm);
  std::snprintf(line, sizeof line, "borders: %d levels lowered again\n", lowered);
  log += line;
  for (const SliceResult& s : pm.slices) {
    std::size_t segs = 0;
    for (const BorderLine& b : s.borders) segs += b.points.size() - 1;
    std::snprintf(line, sizeof line,
                  "borders %-8s level %d (%.2f px, pieces over %.1f sq deg), Americas %d: %zu lines, %zu segments\n",
                  SliceDateText(s.file.year).c_str(), s.level, s.tolerancePx, MinPieceArea(s.level), s.westLevel,
                  s.borders.size(), segs);
    log += line;
  }
  for (double start : starts) {
    for (int h : kTableHeights) {
      const TableRun run = SimulateTables(pm.tracks, start, h);
      if (h != 480 && h != 1440) continue;
      std::snprintf(line, sizeof line, "tables from %12.3f at %4d: main %4d west %3d south %3d east %3d%s\n", start, h,
                    run.highWater[0], run.highWater[1], run.highWater[2], run.highWater[3],
                    run.Overflowed() ? "  FULL" : "");
      log += line;
      for (int t = 0; t < 4; ++t)
        if (run.full[t]) {
          std::snprintf(line, sizeof line, "    %s table full %d times, first at %.1f\n", TableName(t), run.full[t],
                        run.firstFullDate[t]);
          log += line;
        }
      line[0] = 0;
      log += line;
    }
  }
  std::snprintf(line, sizeof line, "track records: %zu segments\n", pm.tracks.size());
  log += line;
  return pm;
}

}  // namespace temporama::import
