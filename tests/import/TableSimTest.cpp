// The importer's border-table simulation against the program's own intake
// of track records: both must fill, expire and overflow the four tables
// alike, or the importer tunes its borders for tables the program does not
// have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "atlas/Atlas.h"
#include "datafiles/ByteSource.h"
#include "import/TableSim.h"
#include "map/BorderTables.h"
#include "map/Projection.h"
#include "support/FakeUi.h"

namespace temporama::import {
namespace {

// Records in date order from a small linear congruential generator: `n`
// segments a few degrees long with ends inside the box, starting at whole
// years in [first, last], each live for `minYears` to `maxYears`.
struct Crowd {
  int n;
  int first, last, minYears, maxYears;
  double west, east, south, north;  // east-positive longitudes
};

std::vector<TrackSegment> MakeRecords(const std::vector<Crowd>& crowds) {
  std::uint32_t state = 12345;
  auto next = [&](double lo, double hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((state >> 8) / 16777216.0);
  };
  std::vector<TrackSegment> records;
  for (const Crowd& c : crowds)
    for (int k = 0; k < c.n; ++k) {
      TrackSegment s;
      s.from = std::floor(next(c.first, c.last + 1));
      s.until = s.from + std::floor(next(c.minYears, c.maxYears + 1));
      s.a = {next(c.west, c.east), next(c.south, c.north)};
      s.b = {std::clamp(s.a.lon + next(-4, 4), -180.0, 180.0), std::clamp(s.a.lat + next(-3, 3), -60.0, 80.0)};
      records.push_back(s);
    }
  std::stable_sort(records.begin(), records.end(),
                   [](const TrackSegment& a, const TrackSegment& b) { return a.from < b.from; });
  return records;
}

// The program's run from `start` at a screen height: the records from a
// track file, taken tick by tick with TakeTrackRecords, a tick at every date
// a record starts (those before the start all at the first tick), with the
// time step the player uses. The high-water rows and the table-full
// messages, as a TableRun.
TableRun ProgramRun(const std::vector<TrackSegment>& segments, double start, int screenHeight) {
  test::FakeUi ui;
  Atlas atlas{ui};
  State& s = atlas.state;
  const MapSize size = MapSizeFor(screenHeight);
  s.display.ScreenScale = size.scale;
  s.display.MapWidth = size.width;
  s.display.MapHeight = size.height;
  atlas.MapSurface().Resize(size.surfaceWidth, screenHeight);
  SetUpView(s.view);
  ResetBorderTables(s.tables);

  std::vector<TrackRecord> records;
  for (const TrackSegment& t : segments) {
    TrackRecord r;
    r.FromDate = static_cast<float>(t.from);
    r.UntilDate = static_cast<float>(t.until);
    r.Lat1 = static_cast<float>(t.a.lat);
    r.Lon1 = static_cast<float>(-t.a.lon);
    r.Lat2 = static_cast<float>(t.b.lat);
    r.Lon2 = static_cast<float>(-t.b.lon);
    ScrambleTrack(r);
    records.push_back(r);
  }
  std::vector<std::uint8_t> bytes(records.size() * TrackRecord::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) Encode(records[i], bytes.data() + i * TrackRecord::kLength);
  atlas.files.TrackFile.OpenFrom(std::make_unique<MemoryByteSource>(bytes));
  EXPECT_TRUE(ReadTrackRecord(atlas, 1));
  s.player.TrackRecordNo = 1;

  const char* messages[] = {"border table full", "America full", "Rest full", "Asia full"};
  TableRun run;
  std::set<double> ticks;
  for (const TrackSegment& t : segments)
    if (t.from <= kScriptEnd) ticks.insert(std::max(start, t.from));
  const double firstStep = std::max((kScriptEnd - start) / 50, 0.5);
  for (double clock : ticks) {
    s.player.TimeStep = clock > -1000 && firstStep > 100 ? 100 : firstStep;
    const std::size_t before = ui.messages.size();
    TakeTrackRecords(atlas, clock);
    for (std::size_t m = before; m < ui.messages.size(); ++m)
      for (int t = 0; t < TableRun::kTables; ++t)
        if (ui.messages[m] == messages[t] && run.full[t]++ == 0) run.firstFullDate[t] = clock;
  }
  const BorderTableStore* tables[] = {&s.tables.Border, &s.tables.America, &s.tables.Rest, &s.tables.Asia};
  for (int t = 0; t < TableRun::kTables; ++t) run.highWater[t] = tables[t]->Top;
  return run;
}

TEST(SimulateTables, FillsExpiresAndOverflowsTheTablesAsTheProgramDoes) {
  struct Case {
    const char* what;
    std::vector<Crowd> crowds;
  };
  const Case cases[] = {
      {"spread over the world and five millennia: rows expire and are taken again",
       {{3000, -3000, 1997, 5, 300, -180, 180, -60, 80}}},
      {"crowded Americas: the west table fills and drops the record for the other tables",
       {{900, 1400, 1600, 100, 400, -170, -40, -50, 70}, {400, 1000, 1997, 10, 200, -180, 180, -60, 80}}},
      {"crowded north across the split column: the main table overwrites its last row",
       {{2400, 1500, 1700, 200, 400, -20, 40, 50, 80}}},
      {"crowded Africa and Asia: the south-middle and the east tables fill",
       {{1500, 1700, 1900, 50, 300, -20, 40, -35, 45}, {900, 1700, 1900, 50, 300, 50, 180, -40, 70}}},
      {"before 1000 BC the time step stays long: records expire late",
       {{1500, -8000, -500, 20, 100, -180, 180, -60, 80}}},
  };
  for (const Case& c : cases) {
    const std::vector<TrackSegment> records = MakeRecords(c.crowds);
    for (double start : {-9000.0, 1000.0, 1550.0})
      for (int height : {480, 768, 1037, 1080, 1440, 2160}) {
        const TableRun sim = SimulateTables(records, start, height);
        const TableRun program = ProgramRun(records, start, height);
        for (int t = 0; t < TableRun::kTables; ++t) {
          const std::string where = std::string(c.what) + ", from " + std::to_string(start) + " at " +
                                    std::to_string(height) + " lines, " + TableName(t) + " table";
          EXPECT_EQ(sim.highWater[t], program.highWater[t]) << where;
          EXPECT_EQ(sim.full[t], program.full[t]) << where;
          EXPECT_EQ(sim.firstFullDate[t], program.firstFullDate[t]) << where;
        }
      }
  }
}

}  // namespace
}  // namespace temporama::import
