#include "map/BorderTables.h"

#include <gtest/gtest.h>

#include <memory>

#include "map/MapTestSupport.h"
#include "map/Projection.h"

namespace temporama {
namespace {

using maptest::MapAtlas;

// A view of one degree to the pixel on a 640 x 480 map: pixel (x, y) is
// latitude 80 - y, longitude 180 - x (west positive).
struct Borders {
  Borders() {
    State& s = m.atlas.state;
    s.display.MapWidth = 640;
    s.display.MapHeight = 480;
    s.view.ViewLonSpan = 640;
    s.view.ViewLatSpan = 480;
    SetUpView(s.view);
    s.player.CurrentDate = 1500;
    s.player.TimeStep = 10;
    ResetBorderTables(s.tables);
  }

  // Opens a track file holding these records (point 1 plain here, stored
  // scrambled) and reads its first record, as the player does at the start.
  void Load(std::vector<TrackRecord> records) {
    for (TrackRecord& r : records) ScrambleTrack(r);
    m.atlas.files.TrackFile.OpenFrom(std::make_unique<MemoryByteSource>(maptest::RecordBytes(records)));
    ASSERT_TRUE(ReadTrackRecord(m.atlas, 1));
    m.atlas.state.player.TrackRecordNo = 1;
  }

  TablesState& tables() { return m.atlas.state.tables; }
  MapAtlas m;
};

TrackRecord Track(int x1, int y1, int x2, int y2, float from = 1500, float until = 1600, std::int16_t coast = 0) {
  TrackRecord r;
  r.FromDate = from;
  r.UntilDate = until;
  r.Lat1 = static_cast<float>(80 - y1);
  r.Lon1 = static_cast<float>(180 - x1);
  r.Lat2 = static_cast<float>(80 - y2);
  r.Lon2 = static_cast<float>(180 - x2);
  r.CoastFlag = coast;
  return r;
}

// Every row of a table taken by a live segment, with the high-water row at `top`.
void FillTable(BorderTableStore& t, int top, double until = 9999) {
  for (int row = 1; row <= t.Rows(); ++row) {
    t.Table[static_cast<std::size_t>(row)] = {1, 1, 2, 2, 0};
    t.Dates[static_cast<std::size_t>(row)] = {0, until};
  }
  t.Top = top;
}

std::array<std::int16_t, 5> Row(const BorderTableStore& t, int row) { return t.Table[static_cast<std::size_t>(row)]; }

TEST(ReadTrackRecord, RestoresPointOneOnlyWhenRecordsAreScrambled) {
  Borders b;
  b.Load({Track(100, 50, 300, 60), Track(1, 2, 3, 4)});
  const TrackRecord& cur = b.m.atlas.state.player.CurTrack;
  EXPECT_EQ(cur.Lat1, 30.0f);
  EXPECT_EQ(cur.Lon1, 80.0f);
  b.m.atlas.state.files.RecordsScrambled = false;
  ASSERT_TRUE(ReadTrackRecord(b.m.atlas, 1));
  EXPECT_EQ(cur.Lat1, 30.0f + 20.0f);  // stored as the sum of both latitudes
  EXPECT_EQ(cur.Lon1, 80.0f - 120.0f);
  // A record not in the file leaves CurTrack as it was.
  EXPECT_FALSE(ReadTrackRecord(b.m.atlas, 3));
  EXPECT_FALSE(ReadTrackRecord(b.m.atlas, 0));
  EXPECT_EQ(cur.Lat1, 50.0f);
}

TEST(TakeTrackRecords, WhichRecordsAreTakenAtATick) {
  // CurrentDate 1500, TimeStep 10; the segment belongs to the main and west tables.
  struct Case {
    const char* what;
    float from, until;
    int nextRecord;  // TrackRecordNo afterwards
    bool stored;
  };
  const Case cases[] = {
      {"due now", 1500, 1600, 2, true},
      {"less than 0.001 ahead", 1500.0009f, 1600, 2, true},
      {"0.002 ahead waits", 1500.002f, 1600, 1, false},
      {"expired before the last step: consumed only", 1400, 1489, 2, false},
      {"valid until the start of the last step", 1400, 1490, 2, true},
  };
  for (const Case& c : cases) {
    Borders b;
    b.Load({Track(100, 50, 300, 60, c.from, c.until)});
    TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
    EXPECT_EQ(b.m.atlas.state.player.TrackRecordNo, c.nextRecord) << c.what;
    EXPECT_EQ(b.tables().Border.Top, c.stored ? 1 : -1) << c.what;
    EXPECT_EQ(b.tables().America.Top, c.stored ? 1 : -1) << c.what;
    EXPECT_TRUE(b.m.ui.messages.empty()) << c.what;
  }
}

TEST(TakeTrackRecords, TakesEveryDueRecordAndStopsAtTheFirstFutureOne) {
  Borders b;
  b.Load({Track(100, 50, 300, 60, 1490), Track(110, 50, 310, 60, 1500), Track(120, 50, 320, 60, 1501),
          Track(130, 50, 330, 60, 1499)});
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  EXPECT_EQ(b.m.atlas.state.player.TrackRecordNo, 3);
  EXPECT_EQ(b.m.atlas.state.player.CurTrack.FromDate, 1501.0f);
  EXPECT_EQ(b.tables().Border.Top, 2);
  EXPECT_EQ(Row(b.tables().Border, 2), (std::array<std::int16_t, 5>{110, 50, 310, 60, 0}));
  EXPECT_EQ(b.tables().Border.Dates[2], (std::array<double, 2>{1500, 1600}));
  // At the end of the file the loop ends with the last record kept.
  b.m.atlas.state.player.CurrentDate = 1501;
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  EXPECT_EQ(b.m.atlas.state.player.TrackRecordNo, 5);
  EXPECT_EQ(b.m.atlas.state.player.CurTrack.FromDate, 1499.0f);
  EXPECT_EQ(b.tables().Border.Top, 4);
}

TEST(TakeTrackRecords, TablesBySegmentPosition) {
  struct Case {
    const char* what;
    float scale;
    TrackRecord track;
    bool main, west, rest, east;
  };
  const Case cases[] = {
      {"north-middle", 1, Track(100, 50, 300, 60), true, true, false, false},
      {"south-middle to east", 1, Track(350, 200, 450, 200), false, false, true, true},
      {"far east", 1, Track(500, 50, 600, 60), false, false, false, true},
      {"on the split column", 1, Track(275, 120, 275, 130), false, true, true, false},
      {"main needs maxX beyond the split", 1, Track(200, 50, 275, 60), false, true, false, false},
      {"wholly west of the map", 1, Track(-50, 10, -10, 20), false, false, false, false},
      {"wholly below the map", 1, Track(100, 481, 200, 490), false, false, false, false},
      {"scale 2 moves the split to 550", 2, Track(100, 50, 300, 60), false, true, false, false},
  };
  for (const Case& c : cases) {
    Borders b;
    b.m.atlas.state.display.ScreenScale = c.scale;
    b.Load({c.track});
    TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
    EXPECT_EQ(b.tables().Border.Top == 1, c.main) << c.what;
    EXPECT_EQ(b.tables().America.Top == 1, c.west) << c.what;
    EXPECT_EQ(b.tables().Rest.Top == 1, c.rest) << c.what;
    EXPECT_EQ(b.tables().Asia.Top == 1, c.east) << c.what;
  }
}

TEST(TakeTrackRecords, MainTableSearchRestartsAboveRow997AndOverwritesRow1000WhenFull) {
  Borders b;
  FillTable(b.tables().Border, 998);
  b.Load({Track(100, 50, 300, 60)});
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  EXPECT_EQ(b.m.ui.messages, std::vector<std::string>{"border table full"});
  EXPECT_EQ(Row(b.tables().Border, 1000), (std::array<std::int16_t, 5>{100, 50, 300, 60, 0}));
  EXPECT_EQ(b.tables().Border.Top, 1000);
  EXPECT_EQ(b.tables().America.Top, 1);  // the west table still gets it
}

TEST(TakeTrackRecords, ExpiredRowIsFreedAndReusedWhenTheSearchPassesIt) {
  Borders b;
  FillTable(b.tables().Border, 998);
  b.tables().Border.Dates[500][1] = 1489;  // expired before CurrentDate - TimeStep
  b.tables().Border.Dates[600][1] = 1489;
  b.Load({Track(100, 50, 300, 60)});
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  EXPECT_TRUE(b.m.ui.messages.empty());
  EXPECT_EQ(Row(b.tables().Border, 500), (std::array<std::int16_t, 5>{100, 50, 300, 60, 0}));
  EXPECT_EQ(Row(b.tables().Border, 600)[0], 1);  // not reached by the search
  EXPECT_EQ(b.tables().Border.Top, 998);
}

TEST(TakeTrackRecords, SearchStartsAtTheHighWaterRow) {
  Borders b;
  BorderTableStore& west = b.tables().America;
  FillTable(west, 10);
  for (int row = 11; row <= west.Rows(); ++row) west.Table[static_cast<std::size_t>(row)][0] = kFreeBorderRow;
  west.Table[3][0] = kFreeBorderRow;  // a free row below the high-water row is not looked at
  b.Load({Track(100, 150, 120, 160)});
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  EXPECT_EQ(west.Top, 11);
  EXPECT_EQ(Row(west, 11)[0], 100);
  EXPECT_EQ(Row(west, 3)[0], kFreeBorderRow);
}

TEST(TakeTrackRecords, FullRegionalTables) {
  // The segment qualifies for the west, south-middle and east tables.
  const TrackRecord track = Track(200, 150, 450, 160);
  struct Case {
    const char* what;
    bool westFull, restFull, eastFull;
    std::vector<std::string> messages;
    bool west, rest, east;  // stored
  };
  const Case cases[] = {
      {"west full: offered to no further table", true, false, false, {"America full"}, false, false, false},
      {"south-middle full: east not offered", false, true, false, {"Rest full"}, true, false, false},
      {"east full", false, false, true, {"Asia full"}, true, true, false},
  };
  for (const Case& c : cases) {
    Borders b;
    if (c.westFull) FillTable(b.tables().America, 299);
    if (c.restFull) FillTable(b.tables().Rest, 649);
    if (c.eastFull) FillTable(b.tables().Asia, 399);
    // Two qualifying segments: the message comes once for each.
    b.Load({track, track});
    TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
    std::vector<std::string> twice = c.messages;
    twice.insert(twice.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(b.m.ui.messages, twice) << c.what;
    if (!c.westFull) {
      EXPECT_EQ(b.tables().America.Top == 2, c.west) << c.what;
    }
    if (!c.restFull) {
      EXPECT_EQ(b.tables().Rest.Top == 2, c.rest) << c.what;
    }
    if (!c.eastFull) {
      EXPECT_EQ(b.tables().Asia.Top == 2, c.east) << c.what;
    }
    // The row at which a regional table is full is never written.
    EXPECT_EQ(Row(b.tables().America, 300)[0], c.westFull ? 1 : kFreeBorderRow) << c.what;
    EXPECT_EQ(Row(b.tables().Asia, 400)[0], c.eastFull ? 1 : kFreeBorderRow) << c.what;
  }
}

TEST(TakeTrackRecords, CoastFlagSnapsAndTheMainTableStoresItAsOne) {
  Borders b;
  Surface& s = b.m.surface();
  // Sea from column 405 to the right.
  for (int y = 0; y < 480; ++y)
    for (int x = 405; x < 640; ++x) s.SetPixel(x, y, StandardColour(9));
  b.Load({Track(300, 50, 390, 50, 1500, 1600, 1), Track(100, 50, 300, 60, 1500, 1600, 2),
          Track(300, 100, 350, 100, 1500, 1600, 1)});
  TakeTrackRecords(b.m.atlas, b.m.atlas.state.player.CurrentDate);
  // Snapped to the first sea pixel; still tested against the bounds before
  // snapping, so the east table (maxX >= 400) does not get it.
  EXPECT_EQ(Row(b.tables().Border, 1), (std::array<std::int16_t, 5>{300, 50, 405, 50, 1}));
  EXPECT_EQ(b.tables().Asia.Top, -1);
  // Flag 2 is not snapped; the main table records 1, the west table the flag as read.
  EXPECT_EQ(Row(b.tables().Border, 2), (std::array<std::int16_t, 5>{100, 50, 300, 60, 1}));
  EXPECT_EQ(Row(b.tables().America, 1), (std::array<std::int16_t, 5>{100, 50, 300, 60, 2}));
  // No sea within 20 pixels past its end: the segment stays as it is and
  // loses its coast mark, so that drawn in black its end stays land.
  EXPECT_EQ(Row(b.tables().Border, 3), (std::array<std::int16_t, 5>{300, 100, 350, 100, 0}));
  DrawBorders(b.m.atlas, 0, 0, 639, 479, 0, 1500);
  EXPECT_EQ(s.Pixel(350, 100), StandardColour(0));
  EXPECT_EQ(s.Pixel(405, 50), StandardColour(9));
}

TEST(DrawBorders, DrawsLiveOverlappingRowsAndRestoresCoastEndsInBlack) {
  // West-table rows at date 1500.
  struct BorderRow {
    std::array<std::int16_t, 5> cols;
    double from, until;
  };
  const BorderRow rows[] = {
      {{10, 10, 20, 10, 1}, 1400, 1600},  // coast-flagged
      {{10, 20, 20, 20, 0}, 1500, 1500},  // live on its only day
      {{10, 30, 20, 30, 0}, 1400, 1499},  // expired
      {{10, 40, 20, 40, 0}, 1501, 1600},  // not yet
      {{60, 10, 70, 10, 1}, 1400, 1600},  // outside the rectangle
  };
  for (int colour : {9, 0}) {
    Borders b;
    BorderTableStore& west = b.tables().America;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      west.Table[i + 1] = rows[i].cols;
      west.Dates[i + 1] = {rows[i].from, rows[i].until};
    }
    west.Top = static_cast<int>(std::size(rows));
    Surface& s = b.m.surface();
    s.FillAll(StandardColour(7));
    DrawBorders(b.m.atlas, 0, 0, 50, 50, colour, 1500);
    const Rgb drawn = StandardColour(colour), grey = StandardColour(7), sea = StandardColour(9);
    for (int x = 10; x < 20; ++x) EXPECT_EQ(s.Pixel(x, 10), drawn) << colour << " x " << x;
    EXPECT_EQ(s.Pixel(20, 10), colour == 9 ? drawn : sea) << colour;
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(s.Pixel(x, 20), drawn) << colour << " x " << x;
    for (int y : {30, 40}) EXPECT_EQ(s.Pixel(15, y), grey) << colour << " y " << y;
    EXPECT_EQ(s.Pixel(65, 10), grey) << colour;
    EXPECT_EQ(s.Pixel(70, 10), grey) << colour;
  }
}

TEST(DrawBorders, TableChoiceByRectangle) {
  // One live row in each table, each where its table keeps segments.
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    bool startTick;
    bool main, west, rest, east;
  };
  const Case cases[] = {
      {"whole map", 0, 0, 640, 480, false, true, true, true, true},
      {"whole map on the start date", 0, 0, 640, 480, true, true, true, true, true},
      {"west only", 0, 0, 200, 480, false, false, true, false, false},
      {"south-middle band", 300, 200, 390, 300, false, false, false, true, false},
      {"main needs a top above 110", 300, 110, 390, 300, false, false, false, true, false},
      {"main by the box alone, on the start date too", 300, 110, 390, 300, true, false, false, true, false},
      {"east stops at 400", 300, 300, 399, 400, false, false, false, true, false},
      {"east", 420, 0, 640, 480, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    Borders b;
    State& st = b.m.atlas.state;
    st.player.StartDate = c.startTick ? st.player.CurrentDate : 0;
    auto put = [](BorderTableStore& t, std::array<std::int16_t, 5> cols) {
      t.Table[1] = cols;
      t.Dates[1] = {0, 9999};
      t.Top = 1;
    };
    // Every row reaches the bottom-right corner, so that it overlaps every
    // rectangle tested; its first pixel (0, y) shows whether it was drawn.
    put(b.tables().Border, {0, 100, 639, 479, 0});
    put(b.tables().America, {0, 150, 639, 479, 0});
    put(b.tables().Rest, {0, 250, 639, 479, 0});
    put(b.tables().Asia, {0, 350, 639, 479, 0});
    DrawBorders(b.m.atlas, c.x1, c.y1, c.x2, c.y2, 12, 1500);
    const Rgb red = StandardColour(12);
    Surface& s = b.m.surface();
    EXPECT_EQ(s.Pixel(0, 100) == red, c.main) << c.what;
    EXPECT_EQ(s.Pixel(0, 150) == red, c.west) << c.what;
    EXPECT_EQ(s.Pixel(0, 250) == red, c.rest) << c.what;
    EXPECT_EQ(s.Pixel(0, 350) == red, c.east) << c.what;
  }
}

TEST(ResetBorderTables, FreesEveryRowAndForgetsTheHighWaterRows) {
  Borders b;
  FillTable(b.tables().Rest, 600);
  FillTable(b.tables().Border, 1000);
  ResetBorderTables(b.tables());
  EXPECT_EQ(b.tables().Rest.Top, -1);
  EXPECT_EQ(b.tables().Border.Top, -1);
  EXPECT_EQ(Row(b.tables().Rest, 650)[0], kFreeBorderRow);
  EXPECT_EQ(Row(b.tables().Border, 1)[0], kFreeBorderRow);
  EXPECT_EQ(Row(b.tables().Border, 1000)[0], kFreeBorderRow);
}

}  // namespace
}  // namespace temporama
