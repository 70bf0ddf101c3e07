// Fill seeds, colours, texts and the border-table simulation.
#include <gtest/gtest.h>

#include <set>

#include "import/Geography.h"
#include "import/LabelGrid.h"
#include "import/Regions.h"
#include "import/SliceMap.h"
#include "import/TableSim.h"

namespace temporama::import {
namespace {

TEST(FillSeed, LiesWellInsideItsPieceEvenWhenThePieceIsBent) {
  // A U-shaped polity 4 (its centre of gravity lies outside it) in a 40 x 30
  // cell grid of 0.1 degrees, sea around.
  LabelGrid g(0.1, 40, 30);
  g.west = 0;
  g.north = 10;
  for (int j = 2; j < 28; ++j)
    for (int i = 2; i < 38; ++i)
      if (i < 12 || i >= 28 || j >= 20) g.At(i, j) = 4;
  const auto pieces = FindPieces(g);
  ASSERT_EQ(pieces.size(), 1u);
  const Piece& p = pieces[0];
  EXPECT_EQ(p.polity, 4);
  const int i = g.Column(p.inner.lon), j = g.Row(p.inner.lat);
  EXPECT_EQ(g.At(i, j), 4);
  EXPECT_GE(p.innerDistance, 4);  // at least 4 cells from any other label or the sea
  EXPECT_DOUBLE_EQ(p.west, 0.2);
  EXPECT_DOUBLE_EQ(p.east, 3.8);
  EXPECT_DOUBLE_EQ(p.north, 9.8);
  EXPECT_DOUBLE_EQ(p.south, 7.2);
}

TEST(FillSeed, EachSeparatePieceGetsItsOwnSeed) {
  LabelGrid g(0.1, 40, 10);
  g.west = 0;
  g.north = 10;
  for (int j = 1; j < 9; ++j)
    for (int i = 1; i < 39; ++i) g.At(i, j) = 3;
  for (int j = 1; j < 9; ++j) g.At(20, j) = LabelGrid::kWater;  // a river cuts it in two
  const auto pieces = FindPieces(g);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_LT(pieces[0].inner.lon, 2.0);
  EXPECT_GT(pieces[1].inner.lon, 2.1);
  // Water all round, the river included: both are islands, seeded however thin.
  EXPECT_TRUE(pieces[0].island);
  EXPECT_TRUE(pieces[1].island);
  // A neighbour of another polity on land makes them pieces with borders.
  g.At(30, 4) = 5;
  for (const Piece& p : FindPieces(g)) EXPECT_EQ(p.island, p.inner.lon < 2.0) << p.polity << " at " << p.inner.lon;
}

TEST(PolityColours, StableAndNeverSeaBlueBlackOrIceWhite) {
  std::set<int> seen;
  for (const char* name : {"Roman Empire", "Mongol Empire", "France", "Aztec Empire", "Plains peoples", "",
                           "Qing Empire", "United States", "Byzantine Empire", "Inca Empire", "Mali", "Japan"}) {
    const int c = PolityColour(name);
    EXPECT_EQ(c, PolityColour(std::string(name))) << name;
    EXPECT_GT(c, 0);
    EXPECT_LT(c, 96);
    EXPECT_NE(c % 16, 0) << name;
    EXPECT_NE(c % 16, 9) << name;
    EXPECT_NE(c, 15) << name;
    seen.insert(c);
  }
  EXPECT_GT(seen.size(), 6u);  // names spread over the palette
}

TEST(CodePage, TextsKeepWhatTheCodePageHoldsAndFitTheirField) {
  const struct {
    const char* in;
    std::size_t max;
    const char* out;
  } cases[] = {
      {"Rome", 40, "Rome"},
      {"P\xE2\x80\x99urh\xC3\xA9pecha", 40, "P'urh\xC3\xA9pecha"},  // right quote, e acute
      {"Beijing \xE5\x8C\x97\xE4\xBA\xAC", 40, "Beijing"},          // CJK dropped, the space left at the end trimmed
      {"Holy Roman Empire of the German Nation and more", 20, "Holy Roman Empire of"},
      {"ends in a space ", 15, "ends in a space"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePageText(c.in, c.max), c.out) << c.in;
  }
}

TEST(TableSimulation, ReportsTheWestTableFullAndFreesExpiredRows) {
  // Segments in the far west (x < 275 at 480 lines), one every year.
  auto west = [](double from, double until) { return TrackSegment{from, until, {-120, 40}, {-119, 41}, false}; };
  std::vector<TrackSegment> lasting, passing;
  for (int k = 0; k < 320; ++k) {
    lasting.push_back(west(1900 + k * 0.1, 1997));
    passing.push_back(west(1900 + k * 0.1, 1900 + k * 0.1 + 0.05));
  }
  for (int h : {480, 1080}) {
    const TableRun full = SimulateTables(lasting, 1900, h);
    EXPECT_GT(full.full[1], 0) << h;
    EXPECT_EQ(full.full[0] + full.full[2] + full.full[3], 0) << h;
    // Rows that expire before the clock minus the time step (about 1.9 years
    // from 1900) are found again once the search restarts at row 1.
    const TableRun freed = SimulateTables(passing, 1900, h);
    EXPECT_FALSE(freed.Overflowed()) << h;
  }
}

TEST(Ice, EveryStageIsClosedByItsOutlinesAndFilledFromInsideTheTopThird) {
  const IceSheets ice = DeriveIce();
  ASSERT_FALSE(ice.fills.empty());
  // The program clips ice fills to the top third of the map: north of 33.33 N.
  for (const TrackSegment& t : ice.outlines) {
    EXPECT_GT(t.a.lat, 33.34);
    EXPECT_LE(t.until, -8000);
    EXPECT_FALSE(t.coast);
  }
  for (const RegionEvent& e : ice.fills) {
    EXPECT_LT(e.date, -8000);    // only events before 8000 BC draw or clear ice
    EXPECT_EQ(e.until, e.date);  // never replayed as a plain fill at an era start
    if (e.colour != 15) continue;
    EXPECT_EQ(e.fill, "noclip");
    // The seed lies inside one of the closed outlines of its stage.
    const double lat = std::stod(e.place);
    const std::string lonText = e.place.substr(e.place.find(' ') + 1);
    const LonLat seed{(lonText.back() == 'W' ? -1 : 1) * std::stod(lonText), lat};
    std::vector<Polygon> rings;
    Ring ring;
    for (const TrackSegment& t : ice.outlines) {
      if (t.from != e.date) continue;
      ring.push_back(t.a);
      if (t.b == ring.front()) {
        rings.push_back({ring});
        ring.clear();
      }
    }
    EXPECT_TRUE(ring.empty()) << "an outline of " << e.date << " does not close";
    bool inside = false;
    for (const Polygon& p : rings) inside = inside || PointInPolygon(seed, p);
    EXPECT_TRUE(inside) << e.place;
  }
}

}  // namespace
}  // namespace temporama::import
