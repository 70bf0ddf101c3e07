// The maps of runs started at a slice's date, repaired at several screen
// heights: a border gap that only some heights open.
#include <gtest/gtest.h>

#include "import/Fidelity.h"

namespace temporama::import {
namespace {

// Two polities split at 30W by a border in two pieces: the northern one ends
// at 10N on 30W, the southern one starts there on 29.4W. At 480 lines both
// fall in neighbouring pixel columns and close the map; at 1080 a column
// lies free between them and a fill seeded on one side paints both.
struct GappedBorder {
  Geography geo;
  PoliticalMap pm;
  int west = 0, east = 0;  // palette colours
  GappedBorder() {
    pm.land = LabelGrid::World(0.5);
    const int westId = pm.registry.Id("West"), eastId = pm.registry.Id("East");
    west = PolityColour("West");
    east = PolityColour("East");
    SliceResult s;
    s.from = 100;
    s.until = 199.997;
    s.base.resize(pm.land.cells.size());
    for (int j = 0; j < pm.land.height; ++j)
      for (int i = 0; i < pm.land.width; ++i)
        s.base[static_cast<std::size_t>(j) * pm.land.width + i] =
            static_cast<std::int16_t>(pm.land.CentreLon(i) < -30 ? westId : eastId);
    pm.slices.push_back(std::move(s));
    pm.tracks.push_back({100, 199.997, {-30, 80}, {-30, 10}, false});
    pm.tracks.push_back({100, 199.997, {-29.4, 10}, {-29.4, -60}, false});
  }
  RegionEvent Fill(int colour, const std::string& place) const {
    RegionEvent e;
    e.date = 100;
    e.until = 199.997;
    e.colour = colour;
    e.place = place;
    e.box = "80.00N 180.00W 60S 180E";
    return e;
  }
};

TEST(RunStartMaps, AFillLeakingThroughAGapAtAnyOfTheHeightsIsDropped) {
  GappedBorder m;
  ASSERT_NE(m.west, m.east);
  const std::vector<RegionEvent> events = {m.Fill(m.west, "10N 90W"), m.Fill(m.east, "10N 90E")};

  // At 480 lines the border is closed: each fill keeps to its side.
  std::vector<RegionEvent> at480 = events;
  RepairRunStartMaps(m.geo, m.pm, at480, {480});
  ASSERT_EQ(at480.size(), 2u);
  EXPECT_EQ(at480[0].place, "10N 90W");

  // With 1080 among the heights the western fill, which runs through the
  // gap into the larger east there, goes; so does the fill that repaints
  // the west at 480 lines, which would run through the same gap.
  std::vector<RegionEvent> both = events;
  RepairRunStartMaps(m.geo, m.pm, both, {480, 1080});
  ASSERT_FALSE(both.empty());
  for (const RegionEvent& e : both) EXPECT_NE(e.colour, m.west) << e.place;
}

}  // namespace
}  // namespace temporama::import
