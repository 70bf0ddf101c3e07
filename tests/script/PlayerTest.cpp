#include <gtest/gtest.h>

#include <vector>

#include "map/Palette.h"
#include "map/Projection.h"
#include "script/ScriptPlayer.h"
#include "shell/MainMenu.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::PlaceEvent;
using test::TestAtlas;

// The dates at which captions waited, and the titles they showed.
struct Waits {
  std::vector<double> dates;
  std::vector<std::string> titles;
};

// Runs the script as the menu does, clicking through every caption.
void PlayRun(TestAtlas& t, double start, double end) {
  t.atlas.Form1().caption = "The World";
  RunScript(t.atlas, start, end, 0);
}

Waits PlayAndClickThrough(TestAtlas& t, double start, double end) {
  Waits waits;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    waits.dates.push_back(a.atlas.state.player.CurrentDate);
    waits.titles.push_back(a.atlas.Ctl("Label1", 0).caption);
    return false;
  });
  PlayRun(t, start, end);
  return waits;
}

TEST(ScriptPlayer, TickSequenceOverATenYearPeriod) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(PlaceEvent(10, "At the start", 10, 0));
  data.events.push_back(PlaceEvent(10.00001, "Just after", 10, 0));
  data.events.push_back(PlaceEvent(12, "Two years on", 10, 0));
  TestAtlas t(data);
  ASSERT_TRUE(t.started);
  const Waits waits = PlayAndClickThrough(t, 10, 20);

  // The first tick plays the start date's events without captions; as the
  // run starts at the first record's date, the place events in force are
  // replayed one per click; then the opening caption waits.
  ASSERT_EQ(waits.titles.size(), 4u);
  EXPECT_EQ(waits.titles[0], "At the start");
  EXPECT_EQ(waits.titles[1], "The World in 10 AD");
  EXPECT_EQ(waits.titles[2], "Just after");
  EXPECT_DOUBLE_EQ(waits.dates[2], 10.00015);  // the minimum step
  EXPECT_EQ(waits.titles[3], "Two years on");
  EXPECT_EQ(waits.dates[3], static_cast<double>(12.0f));
  EXPECT_EQ(t.atlas.state.player.TimeStep, 0.5);  // a fiftieth would be 0.2
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"That's all folks!"});
  EXPECT_EQ(t.atlas.state.player.CurrentDate, 20);
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(t.atlas.Ctl("Run_All").visible);  // menu back
}

TEST(ScriptPlayer, ShowsTodayAfter1993AndEndsAtOnceWhenStartIsEnd) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(PlaceEvent(1990, "Earlier", 10, 0));
  TestAtlas t(data);
  std::string shown;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    shown = a.atlas.Ctl("Datel").caption;
    return false;
  });
  PlayRun(t, 1996, 1996);
  EXPECT_EQ(shown, "TODAY");
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"That's all folks!"});
}

TEST(ScriptPlayer, QuitDuringACaptionEndsTheRunWithoutTheClosingMessage) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(PlaceEvent(12, "First", 10, 0));
  data.events.push_back(PlaceEvent(13, "Second", 10, 0));
  TestAtlas t(data);
  std::vector<std::string> titles;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    titles.push_back(a.atlas.Ctl("Label1", 0).caption);
    if (titles.back() == "First") {
      a.ui.Click(a.atlas.Form1(), "StopButton");
      return true;
    }
    return false;
  });
  PlayRun(t, 10, 20);
  EXPECT_EQ(titles.back(), "First");
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(t.atlas.Ctl("Quit").visible);
  EXPECT_FALSE(t.atlas.Ctl("StopButton").visible);
  EXPECT_FALSE(t.atlas.files.TrackFile.IsOpen());

  // A second run plays like the first.
  titles.clear();
  t.ClickThroughCaptions([&](TestAtlas& a) {
    titles.push_back(a.atlas.Ctl("Label1", 0).caption);
    return false;
  });
  PlayRun(t, 10, 20);
  EXPECT_EQ(titles, (std::vector<std::string>{"The World in 10 AD", "First", "Second"}));
}

TEST(ScriptPlayer, ChainThatLoopsBackEndsWithAMessageInsteadOfHanging) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.keepChain = true;
  for (int i = 0; i < 3; ++i) data.events.push_back(PlaceEvent(11, "", 10, 0));
  data.events[0].record.NextRecord = 2;
  data.events[1].record.NextRecord = 3;
  data.events[2].record.NextRecord = 1;  // back to the start
  TestAtlas t(data);
  t.ClickThroughCaptions();
  PlayRun(t, 10, 12);
  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_NE(t.ui.messages[0].find("history1.dat: record"), std::string::npos) << t.ui.messages[0];
  EXPECT_EQ(t.ui.messages[1], "That's all folks!");
}

TEST(ScriptPlayer, ChainLinkOutsideTheFileEndsTheChainWithAMessage) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.keepChain = true;
  data.events.push_back(PlaceEvent(11, "", 10, 0));
  data.events[0].record.NextRecord = 40;
  TestAtlas t(data);
  t.ClickThroughCaptions();
  PlayRun(t, 10, 12);
  ASSERT_EQ(t.ui.messages.size(), 2u);
  EXPECT_NE(t.ui.messages[0].find("record 40"), std::string::npos) << t.ui.messages[0];
}

TEST(ScriptPlayer, TooManyTownsIsReportedOncePerTownWithoutARow) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  for (int i = 0; i < 23; ++i) {
    kit::EventEntry town = PlaceEvent(11, "", 5 + i, 10);
    town.record.Category = kCategoryCities;
    town.record.UntilDate = 15;
    data.events.push_back(town);
  }
  TestAtlas t(data);
  t.ClickThroughCaptions();
  PlayRun(t, 10, 12);
  EXPECT_EQ(std::count(t.ui.messages.begin(), t.ui.messages.end(), "Too many towns"), 2);
  EXPECT_EQ(t.atlas.state.tables.TownCount, 20);
}

// Fill events: the region around a place inside the island, bounded by a
// border across the island.
kit::EventEntry FillEvent(double date, const std::string& title, int colour, double lat, double lonWest) {
  kit::EventEntry e = PlaceEvent(date, title, lat, lonWest);
  e.record.Category = kCategoryNations;
  e.record.Colour = static_cast<std::int16_t>(colour);
  e.record.UntilDate = static_cast<float>(date + 100);
  e.record.Lat2 = 50;
  e.record.Lon2 = 100;
  e.record.BoxLat = -20 + 1;
  e.record.BoxLon = -60 + 1;
  return e;
}

TEST(RegionFills, FirstTickRecordsTitledFillsAndPaintsEveryFillInTurn) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(FillEvent(10, "Titled colour 0", 0, 10, 0));
  data.events.push_back(FillEvent(10, "Titled colour 5", 5, 10, 0));
  data.events.push_back(FillEvent(10, "", 3, 20, 20));
  TestAtlas t(data);
  Rgb atOpening = 0;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    if (atOpening == 0) {
      const PixelPoint place = ProjectPoint(a.atlas.state, 10, 0);
      atOpening = a.atlas.MapSurface().Pixel(place.x, place.y);
    }
    return false;
  });
  PlayRun(t, 10, 11);
  const TablesState& tables = t.atlas.state.tables;
  EXPECT_EQ(tables.FillTop, 0);  // only the titled fill with a colour above 0
  EXPECT_EQ(tables.FillTable[0][kFillEvent], 2);
  EXPECT_EQ(tables.FillTable[0][kFillColour], 5);
  // The untitled fill comes last and covers the same region.
  EXPECT_EQ(atOpening, PaletteColour(3));
}

// A run started at a date shows the map of a run played from the beginning
// to that date: each fill of its first tick is bounded by the borders of its
// own date and its own box, and one whose mark ended before the start still
// leaves its colour where nothing covered it since.
TEST(RegionFills, ARunStartedLateShowsTheMapOfARunPlayedToItsStart) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.tracks.push_back(TrackRecord{900, 1099, 50, 20, -20, 20, 0});     // across the island at 20W
  data.tracks.push_back(TrackRecord{1100, 1997, 50, -20, -20, -20, 0});  // then at 20E
  data.events.push_back(test::IslandFill(1000, 1050, "West", 60, 20, 1));
  data.events.push_back(test::IslandFill(1000, 1997, "East", -40, 30, 1));
  data.events.push_back(test::IslandFill(1300, 1997, "", -40, 40, 1));
  auto mapAt = [&](double start, double date) {
    TestAtlas t(data);
    std::vector<Rgb> shown;
    t.atlas.observers.tickPlayed = [&] { shown = t.atlas.MapSurface().ShownPixels(); };
    t.ClickThroughCaptions();
    PlayRun(t, start, date);
    return shown;
  };
  for (double date : {1000.0, 1050.0, 1075.0, 1100.0, 1150.0, 1300.0, 1500.0}) {
    const auto late = mapAt(date, date), played = mapAt(900, date);
    ASSERT_FALSE(late.empty());
    EXPECT_TRUE(late == played) << "a run started at " << date;
  }
  // The stale West and the East between the two borders, at 1150.
  TestAtlas t(data);
  const std::vector<Rgb> pixels = mapAt(1150, 1150);
  const auto at = [&](double lonWest) {
    const PixelPoint p = ProjectPoint(t.atlas.state, 15, lonWest);
    return pixels[static_cast<std::size_t>(p.y) * t.atlas.MapSurface().Width() + static_cast<std::size_t>(p.x)];
  };
  EXPECT_EQ(at(60), PaletteColour(20));
  EXPECT_EQ(at(0), PaletteColour(30));
  EXPECT_EQ(at(-40), PaletteColour(30));
}

TEST(RegionFills, BeforeTheLastIceAgeEndsIceIsDrawnUnkeptAndClearedByTheNextEvent) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  kit::EventEntry ice = FillEvent(-20000, "Ice sheet", 15, 10, 0);
  ice.record.UntilDate = -9000;
  data.events.push_back(PlaceEvent(-30000, "Start", 10, 0));
  data.events.push_back(ice);
  data.events.push_back(FillEvent(-15000, "Thaw", 2, 10, 0));
  TestAtlas t(data);
  std::vector<std::pair<std::string, Rgb>> seen;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    const PixelPoint p = ProjectPoint(a.atlas.state, 10, 0);
    seen.emplace_back(a.atlas.Ctl("Label1", 0).caption, a.atlas.MapSurface().Pixel(p.x, p.y));
    return false;
  });
  PlayRun(t, -30000, -14000);
  // The replay of "Start", the opening caption, then the two events.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].first, "Ice sheet");
  EXPECT_EQ(seen[2].second, kWhite);
  EXPECT_EQ(seen[3].first, "Thaw");
  EXPECT_EQ(seen[3].second, kBlack);  // the ice is gone, the land is back; no fill before 8000 BC
  EXPECT_TRUE(t.atlas.MapSurface().KeepDrawing());
}

TEST(RegionFills, AnEventBeforeTheLastIceAgeEndsMetBeforeAnyIceLeavesTheKeptMap) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(PlaceEvent(-30000, "Start", 10, 0));
  data.events.push_back(FillEvent(-15000, "Thaw", 2, 10, 0));
  data.events.push_back(FillEvent(-7000, "Farmers", 5, 10, 0));
  TestAtlas t(data);
  std::vector<std::pair<Rgb, Rgb>> seen;  // (sea, land) at each caption
  t.ClickThroughCaptions([&](TestAtlas& a) {
    const PixelPoint sea = ProjectPoint(a.atlas.state, 0, 150), land = ProjectPoint(a.atlas.state, 10, 0);
    seen.emplace_back(a.atlas.MapSurface().Pixel(sea.x, sea.y), a.atlas.MapSurface().Pixel(land.x, land.y));
    return false;
  });
  PlayRun(t, -30000, -6000);
  // The replay of "Start", the opening caption, "Thaw", "Farmers".
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2], std::make_pair(PaletteColour(9), kBlack));
  // The sea still bounds the later fill, which paints only the island.
  EXPECT_EQ(seen[3], std::make_pair(PaletteColour(9), PaletteColour(5)));
}

TEST(Animations, AnimationEnteringTheMapLateShowsItsCaptionWhenItIsInside) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  kit::EventEntry voyage = PlaceEvent(11, "Voyage", 0, 200);  // starts off the map (west of 180)
  voyage.record.Kind = kKindMove;
  voyage.record.Lat2 = 0;
  voyage.record.Lon2 = 0;
  voyage.record.UntilDate = 15;
  voyage.record.IconNo = 1;
  data.events.push_back(voyage);
  TestAtlas t(data);
  std::vector<std::pair<std::string, double>> seen;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    seen.emplace_back(a.atlas.Ctl("Label1", 0).caption, a.atlas.state.player.CurrentDate);
    return false;
  });
  PlayRun(t, 10, 16);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, "Voyage");
  // The path crosses the left edge 20 degrees of 200 into its 4 years.
  EXPECT_GT(seen[1].second, 11.3);
  EXPECT_LT(seen[1].second, 11.6);
}

// Quit while an animation step pauses ends the pause at once, however long
// the delay makes it.
TEST(Animations, QuitDuringAnAnimationPauseEndsTheRunAtOnce) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  kit::EventEntry voyage = PlaceEvent(11, "Voyage", 10, 40);
  voyage.record.Kind = kKindMove;
  voyage.record.Lat2 = 20;
  voyage.record.Lon2 = -20;
  voyage.record.UntilDate = 15;
  voyage.record.IconNo = 1;
  data.events.push_back(voyage);
  TestAtlas t(data);
  t.atlas.state.settings.DelayPeriod = 1000;  // each step pauses 100 yields of the fake clock
  long long yieldsAfterQuit = -1;
  t.ClickThroughCaptions();
  auto clickThrough = t.ui.onYield;
  t.ui.onYield = [&](test::FakeUi& ui) {
    if (yieldsAfterQuit >= 0) ++yieldsAfterQuit;
    const bool moving = t.atlas.state.tables.AnimTable[0].state == 4 && !t.atlas.state.player.AwaitingClick;
    if (moving && yieldsAfterQuit < 0) {
      ui.Click(t.atlas.Form1(), "StopButton");
      yieldsAfterQuit = 0;
    }
    clickThrough(ui);
  };
  PlayRun(t, 10, 16);
  ASSERT_GE(yieldsAfterQuit, 0);  // the animation moved and Quit was pressed in its pause
  EXPECT_LT(yieldsAfterQuit, 5);
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(MapLabels, SameTextTwiceNeedsThePlusTagAndIsNudgedApart) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  auto label = [](const std::string& title, const std::string& tag) {
    kit::EventEntry e = PlaceEvent(10, title);
    e.record.Kind = kKindLabel;
    e.record.Lat = 10;  // row
    e.record.Lon = 20;  // column
    e.record.UntilDate = 30;
    e.record.Colour = 4;
    e.tag = tag;
    return e;
  };
  data.events.push_back(label("Gauls", ""));
  data.events.push_back(label("Gauls", ""));
  data.events.push_back(label("Gauls", "+"));
  TestAtlas t(data);
  t.ClickThroughCaptions();
  std::vector<Control> shown;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    if (shown.empty())
      for (int i = 0; i <= a.atlas.state.tables.LabelCount; ++i)
        if (a.atlas.state.tables.LabelFree[i] == 0) shown.push_back(a.atlas.Ctl("State", i));
    return false;
  });
  PlayRun(t, 10, 11);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "GAULS");
  EXPECT_EQ(shown[0].foreColor, StandardColour(14));  // colour 4 is shown yellow
  EXPECT_EQ(shown[1].left, shown[0].left);
  EXPECT_EQ(shown[1].top, shown[0].top + shown[0].height + 1);  // nudged down one pixel a pass
}

}  // namespace
}  // namespace temporama
