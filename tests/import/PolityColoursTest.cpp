// Colours chosen over the whole time span: neighbours told apart.
#include <gtest/gtest.h>

#include "import/Polities.h"
#include "import/PolityColours.h"
#include "import/Regions.h"
#include "import/SliceMap.h"

namespace temporama::import {
namespace {

constexpr const char* kHeader = "source_name\tfrom\tuntil\tname\tshort\tnote\treference\n";

bool Forbidden(int c) { return c <= 0 || c > 95 || c % 16 == 0 || c % 16 == 9 || c == 15; }

TEST(PolityColours, NeighboursThatHashAlikeGetClearlyDifferentColours) {
  // The two empires' names hash to the same colour.
  ASSERT_EQ(PolityColour("Ottoman Empire"), PolityColour("Timurid Empire"));
  PolityGraph g;
  g.names = {{1, "Ottoman Empire"}, {2, "Timurid Empire"}, {3, "Mali"}};
  g.size = {{1, 500}, {2, 400}, {3, 300}};
  const std::map<int, int> apart = ChoosePolityColours(g);
  // Without neighbours every polity keeps its own name's colour.
  for (const auto& [id, name] : g.names) EXPECT_EQ(apart.at(id), PolityColour(name)) << name;

  g.Connect(2, 1);
  g.Connect(3, 2);
  const std::map<int, int> met = ChoosePolityColours(g);
  EXPECT_EQ(met.at(1), PolityColour("Ottoman Empire"));  // the larger chooses first
  EXPECT_GE(ColourDifference(met.at(1), met.at(2)), 150);
  EXPECT_GE(ColourDifference(met.at(2), met.at(3)), 150);
  EXPECT_EQ(ChoosePolityColours(g), met);  // the same in every run
  for (auto [id, c] : met) EXPECT_FALSE(Forbidden(c)) << id << ": " << c;
}

TEST(PolityColours, AnEmpireMeetingManyPolitiesSharesItsColourWithNone) {
  PolityGraph g;
  g.names[1] = "Russian Empire";
  g.size[1] = 10000;
  for (int id = 2; id < 120; ++id) {
    g.names[id] = "Polity " + std::to_string(id);
    g.size[id] = 100 - id % 50;
    g.Connect(1, id);
    if (id > 2) g.Connect(id - 1, id);  // a ring of small ones around it
  }
  const std::map<int, int> c = ChoosePolityColours(g);
  for (int id = 2; id < 120; ++id) {
    EXPECT_GT(ColourDifference(c.at(1), c.at(id)), 0) << id;
    if (id > 2) {
      EXPECT_GT(ColourDifference(c.at(id - 1), c.at(id)), 0) << id;
    }
    EXPECT_FALSE(Forbidden(c.at(id))) << id;
  }
}

// Two map years on a 1-degree grid: polities 1 and 2 share a border in the
// first; 3 lies across a strait from 1 in the second, its box over 1's;
// 4 is far from all.
TEST(PolityColours, NeighboursAreThoseThatShareABorderOrWhoseBoxesOverlap) {
  PoliticalMap pm;
  pm.land = LabelGrid(1.0, 360, 140);
  for (const char* name : {"One", "Two", "Three", "Four"}) pm.registry.Id(name);
  auto piece = [](int polity, double west, double east, double south, double north) {
    Piece p;
    p.polity = polity;
    p.cells = static_cast<long>((east - west) * (north - south));
    p.west = west;
    p.east = east;
    p.south = south;
    p.north = north;
    return p;
  };
  auto paint = [&](SliceResult& s, const Piece& p) {
    for (int j = pm.land.Row(p.north - 0.5); j <= pm.land.Row(p.south + 0.5); ++j)
      for (int i = pm.land.Column(p.west + 0.5); i <= pm.land.Column(p.east - 0.5); ++i)
        s.base[static_cast<std::size_t>(j) * 360 + static_cast<std::size_t>(i)] = static_cast<std::int16_t>(p.polity);
    s.pieces.push_back(p);
  };
  for (int k = 0; k < 2; ++k) {
    SliceResult s;
    s.base.assign(360 * 140, -1);
    paint(s, piece(1, 0, 10, 0, 10));
    if (k == 0) paint(s, piece(2, 10, 20, 0, 10));    // side by side
    if (k == 1) paint(s, piece(3, 11.5, 20, 0, 10));  // a strait of a degree and a half
    paint(s, piece(4, 100, 110, 0, 10));
    pm.slices.push_back(std::move(s));
  }
  const PolityGraph g = NeighbourGraph(pm);
  EXPECT_EQ(g.edges, (std::set<std::pair<int, int>>{{1, 2}, {1, 3}}));
  EXPECT_EQ(g.names.at(3), "Three");
  EXPECT_EQ(g.size.at(1), 100);

  // The region events draw and key each polity in the colour chosen for it.
  pm.colours = ChoosePolityColours(g);
  for (std::size_t k = 0; k < pm.slices.size(); ++k) {
    pm.slices[k].file.year = k == 0 ? 1300 : 1400;
    pm.slices[k].from = SliceDate(pm.slices[k].file.year);
    pm.slices[k].until = SliceDate(k == 0 ? 1400 : 1492) - 0.001;
    for (Piece& p : pm.slices[k].pieces) {
      p.inner = {(p.west + p.east) / 2, (p.south + p.north) / 2};
      p.innerDistance = 4;
    }
  }
  std::string log;
  const std::vector<RegionEvent> events = DeriveRegionEvents(pm, PolityTable::Parse(kHeader, "p.tsv"), log);
  ASSERT_FALSE(events.empty());
  for (const RegionEvent& e : events)
    if (e.kind != "label") {
      EXPECT_EQ(e.colour, pm.colours.at(e.polity)) << e.kind << " " << e.title;
    }
}

}  // namespace
}  // namespace temporama::import
