#include "map/BaseMap.h"

#include <gtest/gtest.h>
#include <cmath>

#include "map/MapTestSupport.h"
#include "map/Projection.h"

namespace temporama {
namespace {

using maptest::CoastFile;
using maptest::Grid;
using maptest::MapAtlas;
using maptest::RecordBytes;
using maptest::Seed;
using maptest::TempDir;

// A 36 x 14 map, ten degrees to the pixel, on a 38 x 16 surface, so that the
// fill frame (0, 0)-(37, 15) is the surface's edge. The centre of pixel
// (x, y) lies at latitude 75 - 10y, longitude 175 - 10x (west positive).
constexpr float Lat(int y) { return 75.0f - 10.0f * static_cast<float>(y); }
constexpr float Lon(int x) { return 175.0f - 10.0f * static_cast<float>(x); }

CoastRecord Seg(int x1, int y1, int x2, int y2) { return maptest::Segment(Lat(y1), Lon(x1), Lat(y2), Lon(x2)); }

struct SmallMap {
  SmallMap() : m(36, 14, 38, 16) {
    SetUpView(m.atlas.state.view);
    m.atlas.state.files.DataDir = dir.Dir();
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + name, bytes));
  }
  TempDir dir;
  MapAtlas m;
};

TEST(BuildBaseMap, SmallWorldPixelByPixel) {
  SmallMap t;
  std::array<std::vector<CoastRecord>, 96> cells;
  // An island, its outline spread over two cells.
  cells[40] = {Seg(10, 4, 16, 4), Seg(16, 4, 16, 8)};
  cells[41] = {Seg(16, 8, 10, 8), Seg(10, 8, 10, 4)};
  // A cell that ends early: the segment after its end marker (stored with
  // latitude 1 as -1200 + 34) is never drawn.
  CoastRecord endMarker{-1200.0f, 34.0f, 0.0f, 0.0f};
  cells[7] = {Seg(3, 11, 8, 11), endMarker, Seg(3, 13, 8, 13)};
  // A pocket of land against the right edge of the map.
  cells[95] = {Seg(33, 9, 33, 12), Seg(33, 9, 36, 9), Seg(33, 12, 36, 12)};
  t.Write("history6.dat", RecordBytes(CoastFile(cells)));

  std::vector<SeaPointRecord> seeds(95, Seed(Lat(6), Lon(3)));  // 2..95 find the sea already blue
  seeds.push_back(Seed(Lat(6), Lon(13), "Never used"));         // record 96, inside the island
  seeds.push_back(Seed(Lat(10), -185.0f, "Off the view"));      // projects to (36, 10), in the pocket
  t.Write("history7.dat", RecordBytes(seeds));

  BuildBaseMap(t.m.atlas);
  EXPECT_EQ(Grid(t.m.surface(), 38, 16), (std::vector<std::string>{
                                             "00000000000000000000000000000000000000",
                                             "09999999999999999999999999999999999000",  // meridian pieces
                                             "09999999999999999999999999999999999990",
                                             "09999999999999999999999999999999999990",
                                             "09999999990000000999999999999999999990",
                                             "09999999990000000999999999999999999990",
                                             "09999999990000000999999999999999999990",
                                             "09999999990000000999999999999999999990",
                                             "09999999990000000999999999999999999990",
                                             "09999999999999999999999999999999900000",
                                             "09999999999999999999999999999999900000",
                                             "09900000099999999999999999999999900000",
                                             "09999999999999999999999999999999900000",
                                             "09999999999999999999999999999999999990",
                                             "09999999999999999999999999999999999990",
                                             "00000000000000000000000000000000000000",
                                         }));
  EXPECT_TRUE(t.m.ui.messages.empty());
  EXPECT_EQ(t.m.ui.pointer_, Pointer::Default);
  EXPECT_TRUE(t.m.atlas.Ctl("CopyR").visible);
  EXPECT_FALSE(t.m.atlas.Ctl("Optionbutton").visible);
  EXPECT_FALSE(t.m.atlas.Ctl("Helpbutton").visible);
  EXPECT_FALSE(t.m.atlas.files.CoastFile.IsOpen());
  EXPECT_FALSE(t.m.atlas.files.SeaPointFile.IsOpen());
}

TEST(BuildBaseMap, SeedOnTheSeaColourStartsNoFill) {
  // The surface counts its changes: a second seed in a sea already filled
  // must not add any, as a fill (even one that paints nothing) would.
  auto changesWithSeeds = [](const std::vector<SeaPointRecord>& seeds) {
    SmallMap t;
    std::array<std::vector<CoastRecord>, 96> cells;
    cells[0] = {Seg(10, 4, 16, 4), Seg(16, 4, 16, 8), Seg(16, 8, 10, 8), Seg(10, 8, 10, 4)};
    t.Write("history6.dat", RecordBytes(CoastFile(cells)));
    t.Write("history7.dat", RecordBytes(seeds));
    BuildBaseMap(t.m.atlas);
    return std::pair{t.m.surface().Generation(), Grid(t.m.surface(), 38, 16)};
  };
  const auto once = changesWithSeeds({Seed(Lat(6), Lon(3))});
  const auto twice = changesWithSeeds({Seed(Lat(6), Lon(3)), Seed(Lat(12), Lon(30))});
  const auto onCoast = changesWithSeeds({Seed(Lat(6), Lon(3)), Seed(Lat(4), Lon(12))});
  EXPECT_EQ(twice, once);
  EXPECT_EQ(onCoast, once);
  // The check does not hide a real fill: a seed on the island does change things.
  const auto island = changesWithSeeds({Seed(Lat(6), Lon(3)), Seed(Lat(6), Lon(13))});
  EXPECT_NE(island.first, once.first);
}

TEST(BuildBaseMap, MissingFilesGiveOneMessageEachAndAnEmptyMap) {
  SmallMap t;
  t.m.surface().FillAll(StandardColour(12));
  BuildBaseMap(t.m.atlas);
  DrawWaterLines(t.m.atlas);
  ASSERT_EQ(t.m.ui.messages.size(), 3u);
  EXPECT_NE(t.m.ui.messages[0].find(t.dir.Dir() + "history6.dat"), std::string::npos) << t.m.ui.messages[0];
  EXPECT_NE(t.m.ui.messages[1].find(t.dir.Dir() + "history7.dat"), std::string::npos) << t.m.ui.messages[1];
  EXPECT_NE(t.m.ui.messages[2].find(t.dir.Dir() + "history5.dat"), std::string::npos) << t.m.ui.messages[2];
  // Cleared to land; only the meridian pieces are drawn.
  const auto grid = Grid(t.m.surface(), 38, 16);
  for (const std::string& row : grid) EXPECT_EQ(row.find_first_not_of('0'), std::string::npos) << row;
  EXPECT_EQ(t.m.ui.pointer_, Pointer::Default);
}

TEST(BuildBaseMap, CoastFileShorterThanItsHeadersDrawsWhatIsThereAndSaysSo) {
  SmallMap t;
  // One header claiming segments up to record 9, but only two follow it.
  std::vector<CoastRecord> records{CoastRecord{0, 10.0f, 0, 0}, Seg(3, 3, 8, 3), Seg(3, 6, 8, 6)};
  t.Write("history6.dat", RecordBytes(records));
  t.Write("history7.dat", RecordBytes(std::vector<SeaPointRecord>{Seed(Lat(10), Lon(20))}));
  BuildBaseMap(t.m.atlas);
  ASSERT_EQ(t.m.ui.messages.size(), 1u);
  EXPECT_NE(t.m.ui.messages[0].find("history6.dat"), std::string::npos) << t.m.ui.messages[0];
  EXPECT_NE(t.m.ui.messages[0].find("record 1"), std::string::npos) << t.m.ui.messages[0];
  for (int x = 3; x <= 8; ++x) {
    EXPECT_EQ(t.m.surface().Pixel(x, 3), kBlack) << x;
    EXPECT_EQ(t.m.surface().Pixel(x, 6), kBlack) << x;
  }
  EXPECT_EQ(t.m.surface().Pixel(5, 4), StandardColour(9));
}

TEST(BuildBaseMap, HeaderPointingBackwardsStopsTheCoastsWithAMessage) {
  SmallMap t;
  std::vector<CoastRecord> records{CoastRecord{0, 3.0f, 0, 0}, Seg(3, 3, 8, 3), CoastRecord{0, 1.0f, 0, 0}};
  t.Write("history6.dat", RecordBytes(records));
  BuildBaseMap(t.m.atlas);
  ASSERT_EQ(t.m.ui.messages.size(), 2u);  // the coast file's fault, then the missing seed file
  EXPECT_NE(t.m.ui.messages[0].find("record 3"), std::string::npos) << t.m.ui.messages[0];
  EXPECT_EQ(t.m.surface().Pixel(5, 3), kBlack);
}

TEST(BuildBaseMap, DisplayCheckAtTheLandPixel) {
  // On a full-size map, (175, 150) lies on land unless a fill leaked there.
  // The pixel scales with the map: at 256 and 2400 lines (175, 150) itself
  // lies in the sea, outside the square.
  struct Case {
    const char* what;
    bool landAroundCheckPixel;
    std::vector<std::string> messages;
    int screenHeight = 480;
  };
  const std::vector<std::string> boxes = {
      "Bad screen driver detected",
      "This program requires the use of the correct screen drivers. Please check you are using the correct "
      "driver for your PC.",
      "The standard Windows VGA driver will normally give good results."};
  const Case cases[] = {
      {"land around the check pixel", true, {}},
      {"no coasts: the sea reaches the check pixel", false, boxes},
      {"land around the scaled check pixel at 256 lines", true, {}, 256},
      {"land around the scaled check pixel at 2400 lines", true, {}, 2400},
      {"no coasts at 2400 lines", false, boxes, 2400},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const MapSize size = MapSizeFor(c.screenHeight);
    MapAtlas m(size.width, size.height, size.surfaceWidth, c.screenHeight);
    m.atlas.state.display.ScreenScale = size.scale;
    SetUpView(m.atlas.state.view);
    m.atlas.state.files.DataDir = dir.Dir();
    std::array<std::vector<CoastRecord>, 96> cells;
    if (c.landAroundCheckPixel) {
      // A square coast from 60 N 110 W to 20 N 70 W holds (175, 150).
      cells[60] = {maptest::Segment(60, 110, 60, 70), maptest::Segment(60, 70, 20, 70),
                   maptest::Segment(20, 70, 20, 110), maptest::Segment(20, 110, 60, 110)};
    }
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + "history6.dat", RecordBytes(CoastFile(cells))));
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + "history7.dat", RecordBytes(std::vector<SeaPointRecord>{Seed(0, 0)})));
    BuildBaseMap(m.atlas);
    EXPECT_EQ(m.ui.messages, c.messages) << c.what;
    EXPECT_EQ(m.surface().Pixel(2, 2), StandardColour(9)) << c.what << ": the build is kept";
  }
}

TEST(DrawMapLine, ColourNineIsTheMeasuredSeaColour) {
  MapAtlas m(36, 14, 38, 16);
  m.atlas.state.display.SeaColour = MakeRgb(0, 0, 200);
  DrawMapLine(m.atlas, 9, 1, 1, 4, 1);
  DrawMapLine(m.atlas, 12, 1, 2, 4, 3);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(m.surface().Pixel(x, 1), MakeRgb(0, 0, 200)) << x;
  EXPECT_EQ(m.surface().Pixel(1, 2), StandardColour(12));
  EXPECT_EQ(m.surface().Pixel(4, 3), StandardColour(12));
}

TEST(WaterLines, OnlyLinesWhollyInsideAreRecordedAndRedrawn) {
  SmallMap t;
  const std::vector<WaterLineRecord> lines{
      {Lat(5), Lon(0), Lat(5), Lon(5)},    // x1 = 0: drawn, not recorded
      {Lat(3), Lon(3), Lat(3), Lon(8)},    // recorded
      {Lat(9), Lon(30), Lat(9), -185.0f},  // x2 = 36 = MapWidth: drawn, not recorded
      {Lat(0), Lon(3), Lat(2), Lon(3)},    // y1 = 0: not recorded
  };
  t.Write("history5.dat", RecordBytes(lines));
  WaterLineList(t.m.atlas, 0);
  DrawWaterLines(t.m.atlas);
  const Rgb blue = StandardColour(9);
  EXPECT_EQ(t.m.surface().Pixel(0, 5), blue);
  EXPECT_EQ(t.m.surface().Pixel(5, 5), blue);
  EXPECT_EQ(t.m.surface().Pixel(36, 9), blue);
  EXPECT_FALSE(t.m.atlas.files.WaterLineFile.IsOpen());
  const TablesState& tables = t.m.atlas.state.tables;
  ASSERT_EQ(tables.WaterLineCount, 1);
  EXPECT_EQ((std::array<int, 4>{tables.WaterLines[0][1], tables.WaterLines[1][1], tables.WaterLines[2][1],
                                tables.WaterLines[3][1]}),
            (std::array<int, 4>{3, 3, 8, 3}));

  // Mode 2 redraws only the recorded line, and only after 8000 BC.
  struct Case {
    double date;
    bool redrawn;
  };
  for (const Case& c : {Case{0, true}, Case{-7999, true}, Case{-8000, false}, Case{-9000, false}}) {
    t.m.surface().Clear();
    t.m.atlas.state.player.CurrentDate = c.date;
    WaterLineList(t.m.atlas, 2);
    for (int x = 3; x <= 8; ++x) EXPECT_EQ(t.m.surface().Pixel(x, 3) == blue, c.redrawn) << c.date << " x " << x;
    EXPECT_EQ(t.m.surface().Pixel(0, 5), kBlack) << c.date;
  }
  WaterLineList(t.m.atlas, 0);
  EXPECT_EQ(tables.WaterLineCount, 0);
}

TEST(WaterLines, ListKeepsAtMost160Lines) {
  MapAtlas m;
  for (int i = 1; i <= 165; ++i) WaterLineList(m.atlas, 1, i, 1, i + 1, 2);
  EXPECT_EQ(m.atlas.state.tables.WaterLineCount, 160);
  EXPECT_EQ(m.atlas.state.tables.WaterLines[0][160], 160);
}

TEST(WaterLines, EveryModeRepairsTheTwoFixedPixels) {
  const Rgb blue = StandardColour(9), red = StandardColour(12), green = StandardColour(2);
  for (int mode : {0, 1, 2}) {
    for (double date : {0.0, -9000.0}) {
      MapAtlas m;
      m.atlas.state.player.CurrentDate = date;
      Surface& s = m.surface();
      s.SetPixel(347, 99, blue);
      s.SetPixel(347, 100, red);
      s.SetPixel(351, 50, blue);
      WaterLineList(m.atlas, mode, 10, 10, 20, 10);
      EXPECT_EQ(s.Pixel(347, 99), red) << "mode " << mode << " at " << date;
      EXPECT_EQ(s.Pixel(351, 50), kBlack) << "mode " << mode << " at " << date;
    }
  }
  // Pixels that are not the sea colour are left alone.
  MapAtlas m;
  m.surface().SetPixel(347, 99, green);
  m.surface().SetPixel(351, 50, green);
  WaterLineList(m.atlas, 0);
  EXPECT_EQ(m.surface().Pixel(347, 99), green);
  EXPECT_EQ(m.surface().Pixel(351, 50), green);
}

}  // namespace
}  // namespace temporama
