#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/Captions.h"
#include "display/EventDetail.h"
#include "map/Projection.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::PlaceEvent;
using test::TestAtlas;

kit::DataSet OneEvent() {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(PlaceEvent(10, "Title", 10, 0));
  return data;
}

// A marker of the map put by hand: an icon or a town marker at a place, its
// slot in use or free. Free slots start hidden, as a retired marker is.
struct Marker {
  std::string name;  // "Iconm" or "Town"
  int index;
  int left, top;
  bool inUse;
};

void PlaceMarkers(Atlas& atlas, const std::vector<Marker>& markers) {
  TablesState& t = atlas.state.tables;
  for (auto& column : t.IconTable[kMarkerFree]) column = 1;
  for (auto& column : t.TownTable[kMarkerFree]) column = 1;
  t.IconCount = t.TownCount = 0;
  for (const Marker& m : markers) {
    Control& c = atlas.Form1().Create(m.name, m.index);
    c.left = m.left;
    c.top = m.top;
    c.visible = m.inUse;
    const std::int16_t free = m.inUse ? 0 : 1;
    if (m.name == "Iconm") {
      t.IconTable[kMarkerFree][m.index] = free;
      t.IconCount = std::max(t.IconCount, m.index);
    } else {
      t.TownTable[kMarkerFree][m.index] = free;
      t.TownCount = std::max(t.TownCount, m.index);
    }
  }
}

std::vector<bool> Visible(Atlas& atlas, const std::vector<Marker>& markers) {
  std::vector<bool> shown;
  for (const Marker& m : markers) shown.push_back(atlas.Ctl(m.name, m.index).visible);
  return shown;
}

TEST(OpeningCaption, TitleLineAndWaitAtEachStartAndMode) {
  struct Case {
    int height;
    double date;
    bool automatic;
    int clickAtYield;  // the user clicks the title at this yield; 0: never
    const char* title;
    int titleTop;  // the line under it stays at 400 x ScreenScale + the title's height
    long long yields;
  };
  // DelayPeriod 0.1 x 100 loops a second / 2: an automatic wait of 5 yields.
  const Case cases[] = {
      {480, -3600000, false, 3, "In the beginning ....", 200, 3},
      {768, -3600000, false, 3, "In the beginning ....", 320, 3},
      {480, 1500, false, 7, "The World in 1500 AD", 400, 7},
      {768, 1500, true, 0, "The World in 1500 AD", 640, 5},
      {768, 1500, true, 2, "The World in 1500 AD", 640, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " " + c.title + (c.automatic ? " automatic" : ""));
    TestAtlas t(OneEvent(), c.height);
    ASSERT_TRUE(t.started);
    ASSERT_EQ(t.atlas.state.display.LoopsPerSecond, 100);
    State& s = t.atlas.state;
    s.player.CurrentDate = c.date;
    s.settings.AutomaticMode = c.automatic;
    s.settings.DelayPeriod = 0.1;
    t.atlas.Form1().caption = "The World";
    t.atlas.Ctl("Datel").caption = "1500 AD";
    Control seenTitle, seenLine;
    bool datelShown = false;
    t.ui.yields = 0;
    t.ui.onYield = [&](test::FakeUi& ui) {
      if (ui.yields == 1) {
        seenTitle = t.atlas.Ctl("Label1", 0);
        seenLine = t.atlas.Ctl("Label2", 0);
        datelShown = t.atlas.Ctl("Datel").visible;
      }
      if (ui.yields == c.clickAtYield) ui.Click(t.atlas.Form1(), "Label1", 0);
    };
    ShowOpeningCaption(t.atlas);

    const double scale = s.display.ScreenScale;
    EXPECT_EQ(seenTitle.caption, c.title);
    EXPECT_TRUE(seenTitle.visible);
    EXPECT_EQ(seenTitle.top, c.titleTop);
    EXPECT_EQ(seenTitle.left, RoundHalfEven((s.display.MapWidth - seenTitle.width) / 2));
    EXPECT_EQ(seenLine.top, RoundHalfEven(400 * scale) + seenTitle.height);
    EXPECT_EQ(seenLine.visible, !c.automatic);
    if (!c.automatic) {
      EXPECT_EQ(seenLine.caption, "Click anywhere on the map to move forward in time");
    }
    EXPECT_TRUE(datelShown);
    EXPECT_EQ(t.ui.yields, c.yields);
    EXPECT_FALSE(t.atlas.Ctl("Label1", 0).visible);
    EXPECT_FALSE(t.atlas.Ctl("Label2", 0).visible);
  }
}

TEST(OpeningCaption, HidesMarkersUnderTheTitleAtItsFirstPlaceAndUnderTheLineUntilItEnds) {
  TestAtlas t(OneEvent());
  ASSERT_TRUE(t.started);
  Atlas& atlas = t.atlas;
  atlas.state.player.CurrentDate = -3600000;  // the title moves up to 200, its rectangle stays at 400
  const int middle = RoundHalfEven(atlas.state.display.MapWidth / 2);
  // Icons are 18 pixels high, town markers 10; the title's rectangle runs
  // from 400 to 421 and the line's from there to 441.
  const std::vector<Marker> markers = {
      {"Iconm", 0, middle, 400 - 17, true},  // its last row touches the title's rectangle
      {"Iconm", 1, 10, 10, true},            // away from both
      {"Iconm", 2, middle, 430, false},      // under the line, its slot free
      {"Town", 0, middle - 200, 430, true},  // under the line
      {"Town", 1, middle, 430, true},        // under the line, but only Town(0) is ever tested
  };
  PlaceMarkers(atlas, markers);
  std::vector<bool> during;
  t.ui.onYield = [&](test::FakeUi&) {
    during = Visible(atlas, markers);
    atlas.state.player.AwaitingClick = false;  // as a click on the map does
  };
  ShowOpeningCaption(atlas);
  EXPECT_EQ(during, (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(Visible(atlas, markers), (std::vector<bool>{true, true, false, true, true}));
}

TEST(EventDetail, HidesIconsUnderTheTextOnlyWhenTheTextIsShownAndTheFirstTownAlways) {
  kit::DataSet data = OneEvent();
  data.events[0].details = {"one", "two", "three"};
  for (int autoText : {1, 2}) {
    SCOPED_TRACE(autoText);
    TestAtlas t(data);
    ASSERT_TRUE(t.started);
    Atlas& atlas = t.atlas;
    const int middle = RoundHalfEven(atlas.state.display.MapWidth / 2);
    // Slot 0's title runs from 370 to 391, its text block from 392 to 451.
    const std::vector<Marker> markers = {
        {"Iconm", 0, middle, 360, true},  // under the title
        {"Iconm", 1, middle, 420, true},  // under the text block
        {"Town", 0, middle, 420, true},   // under the text block
    };
    PlaceMarkers(atlas, markers);
    ShowEventDetail(atlas, 1, 0, autoText);
    EXPECT_EQ(Visible(atlas, markers), (std::vector<bool>{false, autoText != 1, false}));
    ShowMarkers(atlas);
    EXPECT_EQ(Visible(atlas, markers), (std::vector<bool>{true, true, true}));
  }
}

TEST(CaptionClicks, SlotZeroLetsTheScriptGoOnEitherSlotHidesSlotOne) {
  struct Case {
    const char* control;
    int index;
    bool goesOn;
  };
  TestAtlas t(OneEvent());
  ASSERT_TRUE(t.started);
  Atlas& atlas = t.atlas;
  const std::vector<Marker> icon = {{"Iconm", 0, 100, 100, true}};
  PlaceMarkers(atlas, icon);
  for (const Case c :
       {Case{"Label1", 0, true}, Case{"Label1", 1, false}, Case{"Label2", 0, true}, Case{"Label2", 1, true},
        Case{"Label2", 2, true}, Case{"Label2", 3, false}, Case{"Label2", 4, false}, Case{"Label2", 5, false}}) {
    SCOPED_TRACE(std::string(c.control) + "(" + std::to_string(c.index) + ")");
    ShowEventDetail(atlas, 1, 1, 1);  // slot 1 on screen
    atlas.Ctl("Label2", 5).visible = true;
    atlas.Ctl("Pic", 1).visible = true;
    atlas.Ctl("Iconm", 0).visible = false;  // as under a caption
    atlas.state.player.AwaitingClick = true;
    t.ui.Click(atlas.Form1(), c.control, c.index);
    EXPECT_EQ(atlas.state.player.AwaitingClick, !c.goesOn);
    for (const char* name : {"Label1", "Line1", "Pic"}) EXPECT_FALSE(atlas.Ctl(name, 1).visible) << name;
    for (int i = 3; i <= 5; ++i) EXPECT_FALSE(atlas.Ctl("Label2", i).visible) << i;
    EXPECT_TRUE(atlas.Ctl("Iconm", 0).visible);
  }
}

}  // namespace
}  // namespace temporama
