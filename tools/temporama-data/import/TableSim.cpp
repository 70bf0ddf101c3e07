/*
 * Replays border track records through four simulated row tables to find whether and when they
 * overflow. For each record, SimulateTables projects its ends and asks TablesForSegment which
 * tables take it. Each of those tables then finds a row with its high-water search and stores it.
 * The results go into a TableRun. Records must be in date order: intake ends at the first one
 * after 1997, and expiry is measured against each record's own date.
 */
#include "import/TableSim.h"

#include <algorithm>
#include <cmath>

#include "import/MapRaster.h"
#include "map/BorderTables.h"

namespace temporama::import {

const char* TableName(int t) {
  static const char* names[] = {"main", "west", "south", "east"};
  // t must be 0 to 3; there is no range check.
  return names[t];
}

namespace {

struct Table {
  int rows, restartAbove;
  std::vector<double> from, until;
  std::vector<char> used;
  int highWater = -1;
  // Each array holds rows + 1 entries: index 0 is never searched, and the full marker rows is
  // itself a row that can be stored.
  explicit Table(RowLimits limits)
      : rows(limits.fullAt),
        restartAbove(limits.restartAbove),
        from(static_cast<std::size_t>(rows) + 1),
        until(static_cast<std::size_t>(rows) + 1),
        used(static_cast<std::size_t>(rows) + 1, 0) {}

  // The row search; returns rows when full.
  int Find(double now, double step) {
    int d = highWater;
    // The search starts at the high-water row unless none is set yet (-1) or it lies above
    // restartAbove. With high water 5, restartAbove 10 and row 5 used until 1200, at now 1300 and
    // step 50 row 5 is freed and returned.
    if (d < 1 || d > restartAbove) d = 1;
    while (used[d] && d < rows) {
      if (until[d] < now - step) {
        used[d] = 0;
        break;
      }
      ++d;
    }
    return d;
  }
  void Store(int d, const TrackSegment& s) {
    used[d] = 1;
    from[d] = s.from;
    until[d] = s.until;
    highWater = std::max(highWater, d);
  }
};

}  // namespace

TableRun SimulateTables(const std::vector<TrackSegment>& records, double start, int screenHeight) {
  const MapRaster geometry(screenHeight);
  // The step is the span to 1997 over 50, at least half a year: a start of -3000 gives about 99.9.
  const double firstStep = std::max(0.5, (1997.0 - start) / 50.0);
  Table tables[4] = {Table(kBorderTableLimits[kMainTable]), Table(kBorderTableLimits[kAmericaTable]),
                     Table(kBorderTableLimits[kRestTable]), Table(kBorderTableLimits[kAsiaTable])};
  TableRun run;
  for (const TrackSegment& s : records) {
    if (s.from > 1997) break;
    const double now = std::max(start, s.from);
    // A step over 100 drops to 100 from -1000 on: a start of -4000 gives about 119.9 before -1000
    // and 100 after.
    const double step = (now > -1000 && firstStep > 100) ? 100 : firstStep;
    // Records already expired at intake take no row.
    if (s.until < now - step) continue;
    int x1, y1, x2, y2;
    geometry.Project(s.a, x1, y1);
    geometry.Project(s.b, x2, y2);
    const int minX = std::min(x1, x2), maxX = std::max(x1, x2), minY = std::min(y1, y2), maxY = std::max(y1, y2);
    if (maxX < 0 || minX > geometry.MapWidth() || maxY < 0 || minY > geometry.MapHeight()) continue;
    const TableChoice wants = TablesForSegment(minX, minY, maxX, maxY, geometry.Scale());
    for (int t = 0; t < 4; ++t) {
      if (!wants.takes[t]) continue;
      const int d = tables[t].Find(now, step);
      if (d == tables[t].rows) {
        // Each full event is counted; the date is kept only for the first one.
        if (run.full[t]++ == 0) run.firstFullDate[t] = now;
        if (t == 0) tables[t].Store(d, s);  // the main table overwrites its last row
        if (t == 0) continue;
        break;  // the regional tables drop the record for the remaining ones
      }
      tables[t].Store(d, s);
    }
  }
  for (int t = 0; t < 4; ++t) run.highWater[t] = tables[t].highWater;
  return run;
}

}  // namespace temporama::import
