// The check of clicks: a click on a region's own colour must open that
// region, and a map label must stand on a live region's colour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/ClickChecks.h"
#include "kit/DataSet.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;

EventEntry Fill(float date, const std::string& title, double lonWest, int colour) {
  return test::IslandFill(date, 1500, title, lonWest, colour);
}

EventEntry Label(float date, const std::string& title, int row, int column) {
  EventEntry e = test::PlaceEvent(date, title);
  e.record.Kind = kKindLabel;
  e.record.Lat = static_cast<float>(row);
  e.record.Lon = static_cast<float>(column);
  e.record.UntilDate = 1500;
  e.record.Colour = 4;
  return e;
}

// The square island split by a border at 20 W into a west and an east.
std::vector<std::string> Findings(std::vector<EventEntry> events) {
  DataSet data;
  test::AddSplitIsland(data);
  data.events = std::move(events);
  test::TempDir dir;
  std::string error;
  EXPECT_TRUE(WriteDataSet(data, dir.Path(), error)) << error;
  std::vector<std::string> texts;
  for (const Problem& p : CheckClicks(dir.Path(), {480}, {1000, 1050, 1100})) texts.push_back(p.Text());
  return texts;
}

TEST(CheckClicks, DistinctColoursPass) {
  // Compared with an empty list rather than through IsEmpty(), whose
  // description needs the gmock library, which the tests do not link.
  EXPECT_EQ(Findings({Fill(1000, "West", 60, 20), Fill(1000, "East", -20, 30)}), std::vector<std::string>{});
}

TEST(CheckClicks, NeighboursOfOneColourOpenTheFirstOneFound) {
  // Same colour, level and box: the earlier row wins the tie everywhere, so
  // every click on the east opens the west.
  const auto findings = Findings({Fill(1000, "West", 60, 20), Fill(1000, "East", -20, 20)});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_THAT(findings[0], HasSubstr("history1.dat: record 2: a click on 'East' opens 'West' (record 1) at 48 of 48 "
                                     "points looked up"));
  EXPECT_THAT(findings[0], HasSubstr("at 1000, 1100 (screen height 480)"));
}

TEST(CheckClicks, ALabelOverAnUntitledFillFallsBackToTheNearestBox) {
  // An untitled fill paints the west over (its own region no longer shows
  // anywhere): the label standing there finds no live fill of its colour
  // and opens the fill with the nearest place whose box holds it.
  // No fill or Key line has its name either, which is reported apart.
  const auto findings = Findings({Fill(1000, "West", 60, 20), Fill(1000, "East", -20, 30), Fill(1001, "", 60, 40),
                                  Label(1002, "Westland", 8, 20)});
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_THAT(findings[0], HasSubstr("a click on the map label 'WESTLAND' at ("));
  EXPECT_THAT(findings[0], HasSubstr("opens 'West' (record 1) by the nearest fill's box"));
  EXPECT_THAT(findings[1], HasSubstr("the map label 'WESTLAND' at ("));
  EXPECT_THAT(findings[1], HasSubstr("names no live titled fill or Key line"));
}

TEST(CheckClicks, AMapLabelMustStandOnTheColourOfTheRegionItNames) {
  // West of 20 W the west (colour 20), east of it the east (colour 30).
  // 'WEST' stands on the west; 'EAST' also stands on the west, where a
  // click still finds a live region (no click finding); 'NOWHERE' names
  // no region at all.
  const auto findings = Findings({Fill(1000, "West", 60, 20), Fill(1000, "East", -20, 30), Label(1002, "West", 11, 25),
                                  Label(1002, "East", 13, 25), Label(1002, "Nowhere", 9, 43)});
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_THAT(findings[0], HasSubstr("the map label 'EAST' at ("));
  EXPECT_THAT(findings[0], HasSubstr("lies off the colour of its region, at "));
  EXPECT_THAT(findings[0], HasSubstr("(screen height 480)"));
  EXPECT_THAT(findings[1], HasSubstr("the map label 'NOWHERE' at ("));
  EXPECT_THAT(findings[1], HasSubstr("names no live titled fill or Key line"));
}

}  // namespace
}  // namespace temporama::kit
