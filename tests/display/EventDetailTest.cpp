#include <gtest/gtest.h>

#include <cmath>

#include "display/EventDetail.h"
#include "display/Icons.h"
#include "display/MapClicks.h"
#include "map/Palette.h"
#include "shell/MainMenu.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::PlaceEvent;

kit::DataSet Events(std::vector<kit::EventEntry> events) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events = std::move(events);
  return data;
}

TEST(EventDetail, SlotOneSitsHigherAndFurtherLeftThanSlotZero) {
  for (int height : {480, 768}) {
    test::TestAtlas t(Events({PlaceEvent(10, "Title", 10, 0)}), height);
    ASSERT_TRUE(t.started);
    ShowEventDetail(t.atlas, 1, 0, 1);
    ShowEventDetail(t.atlas, 1, 1, 1);
    const double s = t.atlas.state.display.ScreenScale;
    const Control &t0 = t.atlas.Ctl("Label1", 0), &t1 = t.atlas.Ctl("Label1", 1);
    EXPECT_NEAR(t0.top - t1.top, 45 * s, 1);
    EXPECT_NEAR(t0.left - t1.left, 75 * s, 1);
    EXPECT_NEAR(t0.left, (t.atlas.state.display.MapWidth - t0.width) / 2, 1);
    EXPECT_TRUE(t.atlas.Ctl("Line1", 0).visible);
    EXPECT_EQ(t.atlas.Ctl("Line1", 0).y2, t0.top);  // the pointer ends at the title's top edge
  }
}

TEST(EventDetail, SlotOneShiftIsRoundedOnceOnTheFinalPosition) {
  // 75 x ScreenScale ends in .5 at these heights; rounding it first would put
  // the pointer's end a pixel off.
  struct Case {
    int height;
    int pointerEnd;  // MapWidth / 2 - 75 x ScreenScale, rounded halves to even
  };
  for (const Case c : {Case{720, 366}, Case{1200, 612}, Case{2160, 1102}}) {
    SCOPED_TRACE(c.height);
    test::TestAtlas t(Events({PlaceEvent(10, "Title", 10, 0)}), c.height);
    ASSERT_TRUE(t.started);
    ShowEventDetail(t.atlas, 1, 1, 1);
    const DisplayState& d = t.atlas.state.display;
    const Control& title = t.atlas.Ctl("Label1", 1);
    EXPECT_EQ(t.atlas.Ctl("Line1", 1).x2, c.pointerEnd);
    EXPECT_EQ(title.left, static_cast<int>(std::nearbyint((d.MapWidth - title.width) / 2 - 75 * d.ScreenScale)));
  }
}

// From 1080 lines up a caption (title, three lines of detail) takes the
// same share of the screen at every height, and stays on the map below it.
TEST(EventDetail, CaptionsTakeTheSameShareOfTheScreenAtEveryHeight) {
  kit::EventEntry e = PlaceEvent(10, "A title of some length", 10, 0);
  e.details = {"one", "two", "three"};
  int blockAt1080 = 0;
  for (int height : {480, 768, 1080, 1440, 2160, 4320}) {
    SCOPED_TRACE(height);
    test::TestAtlas t(Events({e}), height);
    ASSERT_TRUE(t.started);
    const DisplayState& d = t.atlas.state.display;
    for (int slot : {0, 1}) {
      ShowEventDetail(t.atlas, 1, slot, 1);
      const Control& title = t.atlas.Ctl("Label1", slot);
      const Control& last = t.atlas.Ctl("Label2", 3 * slot + 2);
      EXPECT_EQ(title.height, t.ui.TextExtent(title.font, title.caption).height + 2);
      EXPECT_EQ(t.atlas.Ctl("Label2", 3 * slot).top, title.top + title.height + 1);
      EXPECT_GE(title.left, 0);
      EXPECT_LE(last.top + last.height, d.MapHeight);
      EXPECT_LE(last.left + last.width, d.MapWidth);
      if (slot == 0 && height >= 1080) {
        const double k = height / 1080.0;
        const int block = last.top + last.height - title.top;
        if (height == 1080) blockAt1080 = block;
        // The title's frame and the gap under it stay a pixel each.
        EXPECT_NEAR(block, blockAt1080 * k, 3 * k);
      }
    }
  }
  ASSERT_GT(blockAt1080, 60);
}

TEST(EventDetail, ChainShowsUpToThreeLinesAndAnEmptyMiddleLineStaysHidden) {
  kit::EventEntry five = PlaceEvent(10, "Five lines", 10, 0);
  five.details = {"one", "two", "three", "four", "five"};
  kit::EventEntry gap = PlaceEvent(10, "Gap", 10, 0);
  gap.details = {"first", "", "third"};
  kit::EventEntry none = PlaceEvent(10, "No text", 10, 0);
  test::TestAtlas t(Events({five, gap, none}));
  ASSERT_TRUE(t.started);

  ShowEventDetail(t.atlas, 1, 0, 1);
  EXPECT_EQ(t.atlas.Ctl("Label2", 2).caption, "three");
  EXPECT_TRUE(t.atlas.Ctl("Label2", 2).visible);

  ShowEventDetail(t.atlas, 2, 0, 1);
  EXPECT_TRUE(t.atlas.Ctl("Label2", 0).visible);
  EXPECT_FALSE(t.atlas.Ctl("Label2", 1).visible);
  EXPECT_TRUE(t.atlas.Ctl("Label2", 2).visible);
  EXPECT_EQ(t.atlas.Ctl("Label2", 2).caption, "third");

  ShowEventDetail(t.atlas, 3, 1, 1);
  for (int i = 3; i <= 5; ++i) EXPECT_FALSE(t.atlas.Ctl("Label2", i).visible);
  EXPECT_TRUE(t.atlas.Ctl("Label1", 1).visible);
}

TEST(EventDetail, TitlesOnlyShowsTheDetailButtonBesideTheTitle) {
  kit::EventEntry e = PlaceEvent(10, "Title", 10, 0);
  e.details = {"text"};
  test::TestAtlas t(Events({e}));
  ShowEventDetail(t.atlas, 1, 0, 2);
  const Control &title = t.atlas.Ctl("Label1", 0), &db = t.atlas.Ctl("DB");
  EXPECT_TRUE(db.visible);
  EXPECT_EQ(db.left, title.left + title.width + 20);
  EXPECT_FALSE(t.atlas.Ctl("Label2", 0).visible);
  t.atlas.state.player.HeadingShown = -1;
  t.atlas.Ctl("DB").visible = false;
  ShowEventDetail(t.atlas, 1, 0, 2);
  EXPECT_FALSE(t.atlas.Ctl("DB").visible);  // never under a heading
  ClickDetailButton(t.atlas);
  EXPECT_EQ(t.atlas.Ctl("Label2", 0).caption, "text");
}

TEST(EventDetail, TitlesBeginningDiasAreAlignedLeftCapeOnlyIn1652) {
  test::TestAtlas t(Events({PlaceEvent(10, "Dias rounds the Cape", 10, 0), PlaceEvent(10, "Cape Town", 10, 0)}));
  ShowEventDetail(t.atlas, 1, 0, 1);
  const Control& title = t.atlas.Ctl("Label1", 0);
  EXPECT_EQ(title.left, t.atlas.Ctl("Label2", 0).left);
  EXPECT_EQ(t.atlas.Ctl("Line1", 0).x2, title.left + title.width);
  t.atlas.state.player.CurrentDate = 1651;
  ShowEventDetail(t.atlas, 2, 0, 1);
  EXPECT_NE(t.atlas.Ctl("Label1", 0).left, t.atlas.Ctl("Label2", 0).left);
  t.atlas.state.player.CurrentDate = 1652;
  ShowEventDetail(t.atlas, 2, 0, 1);
  EXPECT_EQ(t.atlas.Ctl("Label1", 0).left, t.atlas.Ctl("Label2", 0).left);
}

TEST(Icons, PixelsComeFromTheIconFileWithColourFourShownOrange) {
  kit::DataSet data;
  kit::IconPixels first{}, second{};
  first[0][0] = 0;
  first[1][0] = 15;
  second[0][0] = 14;
  second[5][3] = 4;
  data.icons = {first, second};
  test::TestAtlas t(data);
  DrawIcon(t.atlas, 1, 0, kIntoCurrent);
  DrawIcon(t.atlas, 2, 0, kIntoCurrent);  // the second drawing replaces the first
  const Surface& pixels = *t.atlas.Ctl("Current").pixels;
  EXPECT_EQ(pixels.Pixel(0, 0), StandardColour(14));
  EXPECT_EQ(pixels.Pixel(0, 1), kBlack);
  EXPECT_EQ(pixels.Pixel(3, 5), MakeRgb(255, 127, 0));
}

// Region lookup over rows set up by hand: boxes, places, colours and levels.
struct LookupFixture {
  test::TestAtlas t;
  explicit LookupFixture(int events)
      : t([&] {
          std::vector<kit::EventEntry> list;
          for (int i = 1; i <= events; ++i) list.push_back(PlaceEvent(10, "Region " + std::to_string(i), 10, 0));
          return Events(list);
        }()) {
    TablesState& tables = t.atlas.state.tables;
    tables.FillUntil.fill(-99999);
    tables.FillTop = -1;
    tables.HiddenTop = -1;
    t.atlas.state.player.CurrentDate = 10;
  }
  void Row(int j, std::array<std::int16_t, 9> row) {
    TablesState& tables = t.atlas.state.tables;
    tables.FillTable[j] = row;
    tables.FillUntil[j] = 100;
    tables.FillTop = std::max(tables.FillTop, j);
  }
  std::string Shown() { return t.atlas.Ctl("Label1", 1).caption; }
};

TEST(TownAtMouse, FindsTheFirstTownInUseUnderThePointerEvenWhenHidden) {
  test::TestAtlas t(Events({PlaceEvent(10, "Alpha", 10, 0), PlaceEvent(10, "Beta", 10, 0)}));
  ASSERT_TRUE(t.started);
  TablesState& tables = t.atlas.state.tables;
  // Town 0 at (100, 100), showing Alpha; town 1 at (200, 100) retired (its
  // row free); town 2 at the same place in use, showing Beta, hidden under
  // a caption. Markers are 10 x 10.
  const int lefts[] = {100, 200, 200}, rows[] = {0, 1, 0}, records[] = {1, 1, 2};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) t.atlas.Form1().Create("Town", i);
    Control& town = t.atlas.Ctl("Town", i);
    town.left = lefts[i];
    town.top = 100;
    town.visible = i != 2;
    tables.TownTable[kMarkerFree][i] = static_cast<std::int16_t>(rows[i]);
    tables.TownTable[kMarkerEvent][i] = static_cast<std::int16_t>(records[i]);
  }
  tables.TownCount = 2;
  struct Case {
    int x, y;
    const char* shown;  // slot 1's title, empty when no town was hit
  };
  for (const Case c : {Case{104, 104, "Alpha"}, Case{110, 110, "Alpha"}, Case{99, 104, ""}, Case{111, 104, ""},
                       Case{205, 100, "Beta"}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    t.atlas.Ctl("Label1", 1).caption.clear();
    t.atlas.state.player.MouseX = c.x;
    t.atlas.state.player.MouseY = c.y;
    EXPECT_EQ(TownAtMouse(t.atlas), *c.shown != '\0');
    EXPECT_EQ(t.atlas.Ctl("Label1", 1).caption, c.shown);
  }
}

TEST(RegionLookup, AlternatesBetweenTheTopAndTheNearestMatchingRegion) {
  LookupFixture f(2);
  f.t.atlas.MapSurface().SetPixel(50, 50, PaletteColour(20));
  f.Row(0, {0, 0, 100, 100, 48, 48, 1, 20, 2});  // near, level 2
  f.Row(1, {0, 0, 100, 100, 90, 90, 2, 20, 5});  // far, level 5
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 2");
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 1");
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 2");
}

TEST(RegionLookup, EqualLevelsPreferTheLargerBoxAndLevelZeroAreaZeroNeverTops) {
  LookupFixture f(3);
  f.t.atlas.MapSurface().SetPixel(50, 50, PaletteColour(20));
  f.Row(0, {40, 40, 60, 60, 50, 50, 1, 20, 3});
  f.Row(1, {0, 0, 100, 100, 10, 10, 2, 20, 3});
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 2");

  LookupFixture g(3);
  g.t.atlas.MapSurface().SetPixel(50, 50, PaletteColour(20));
  g.Row(0, {50, 50, 50, 50, 50, 50, 3, 20, 0});  // matches, but level 0 and no area
  RegionLookup(g.t.atlas, 50, 50);
  EXPECT_EQ(g.Shown(), "Region 3");  // not black: falls back to the nearest row
}

TEST(RegionLookup, OverBlackLandTheNearestHiddenPlaceIsShown) {
  LookupFixture f(3);
  TablesState& tables = f.t.atlas.state.tables;
  tables.HiddenIcons[kHiddenIconNo][0] = 371;
  tables.HiddenIcons[kHiddenX][0] = 200;
  tables.HiddenIcons[kHiddenY][0] = 200;
  tables.HiddenIcons[kHiddenEvent][0] = 1;
  tables.HiddenUntil[0] = 100;
  tables.HiddenIcons[kHiddenIconNo][1] = 371;
  tables.HiddenIcons[kHiddenX][1] = 52;
  tables.HiddenIcons[kHiddenY][1] = 52;
  tables.HiddenIcons[kHiddenEvent][1] = 3;
  tables.HiddenUntil[1] = 100;
  tables.HiddenTop = 1;
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 3");

  tables.HiddenUntil[0] = tables.HiddenUntil[1] = 5;  // none in force
  f.t.atlas.Ctl("Label1", 1).caption.clear();
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "");
}

TEST(RegionLookup, WithDitheringANeighbourOfTheCentreCounts) {
  LookupFixture f(1);
  f.t.atlas.state.display.DitherDetected = true;
  f.t.atlas.MapSurface().SetPixel(51, 50, StandardColour(12));  // colour 4 is looked for as light red
  f.Row(0, {0, 0, 100, 100, 90, 90, 1, 4, 1});
  RegionLookup(f.t.atlas, 50, 50);
  EXPECT_EQ(f.Shown(), "Region 1");
}

// A run that starts at the first record's date shows, one per click, each
// place event on the map whose time spans the start; Quit there ends only
// the replay.
TEST(ReplayStartEvents, ShowsThePlaceEventsInForceOnePerClickEvenInAutomaticMode) {
  auto until = [](kit::EventEntry e, double date) {
    e.record.UntilDate = static_cast<float>(date);
    return e;
  };
  kit::EventEntry label = until(PlaceEvent(10, "Gauls"), 20);
  label.record.Kind = kKindLabel;
  label.record.Lat = 10;  // row
  label.record.Lon = 20;  // column
  const kit::DataSet data = Events({
      until(PlaceEvent(10, "First", 10, 0), 20), until(PlaceEvent(10, "Over before the start", 10, 0), 9.5), label,
      until(PlaceEvent(10, "Off the map", 85, 0), 20), until(PlaceEvent(10, "", 10, 0), 20),
      until(PlaceEvent(10, "Ends at the start", 10, 0), 10), until(PlaceEvent(11, "Later", 10, 0), 20),
      until(PlaceEvent(10, "After a later record", 10, 0), 20),  // the replay has stopped at "Later"
  });
  struct Case {
    const char* quitAt;
    std::vector<std::string> replayed;
  };
  for (const Case& c : {Case{"", {"First", "Ends at the start"}}, Case{"First", {"First"}}}) {
    SCOPED_TRACE(c.quitAt);
    test::TestAtlas t(data);
    ASSERT_TRUE(t.started);
    // Automatic mode with no delay: every other caption goes by unwaited.
    t.atlas.state.settings.AutomaticMode = true;
    t.atlas.state.settings.DelayPeriod = 0;
    std::vector<std::string> replayed;
    t.ClickThroughCaptions([&](test::TestAtlas& a) {
      if (!a.atlas.state.player.ReplayRunning) return false;
      replayed.push_back(a.atlas.Ctl("Label1", 0).caption);
      if (replayed.back() != c.quitAt) return false;
      a.ui.Click(a.atlas.Form1(), "StopButton");
      return true;
    });
    t.atlas.Form1().caption = "The World";
    RunScript(t.atlas, 10, 12, 0);
    EXPECT_EQ(replayed, c.replayed);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"That's all folks!"});  // the run played to its end
  }
}

}  // namespace
}  // namespace temporama
