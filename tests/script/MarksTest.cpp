#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "map/Palette.h"
#include "map/Projection.h"
#include "shell/MainMenu.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using test::PlaceEvent;
using test::TestAtlas;

kit::EventEntry Mark(kit::EventEntry e, int category, int iconNo, double until) {
  e.record.Category = static_cast<std::uint8_t>(category);
  e.record.IconNo = static_cast<std::int16_t>(iconNo);
  e.record.UntilDate = static_cast<float>(until);
  return e;
}

void PlayRun(TestAtlas& t, double start, double end) {
  t.atlas.Form1().caption = "The World";
  RunScript(t.atlas, start, end, 0);
}

// Icons and town markers are retired by the first record played after their
// end date, even one that shows nothing, and their rows are taken again.
TEST(Marks, IconsAndTownsStayUntilARecordAfterTheirEndThenTheirRowsAreReused) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.icons.resize(1);
  kit::EventEntry nothing = PlaceEvent(13, "Chain only", 10, 0);
  nothing.record.Kind = kKindChainOnly;
  data.events = {Mark(PlaceEvent(11, "Temple", 10, 0), 3, 1, 12), Mark(PlaceEvent(11, "Town", 20, 20), 11, 1, 12),
                 nothing, Mark(PlaceEvent(14, "Second temple", 10, 0), 3, 1, 20),
                 Mark(PlaceEvent(14, "Second town", 20, 20), 11, 1, 20)};
  TestAtlas t(data);
  ASSERT_TRUE(t.started);
  std::map<double, std::pair<bool, bool>> shown;  // icon 0 and town 0 at each tick
  t.atlas.observers.tickPlayed = [&] {
    shown[t.atlas.state.player.CurrentDate] = {t.atlas.Ctl("Iconm", 0).visible, t.atlas.Ctl("Town", 0).visible};
  };
  t.ClickThroughCaptions();
  PlayRun(t, 10, 15);
  const std::map<double, std::pair<bool, bool>> expected = {
      {10, {false, false}}, {10.5, {false, false}}, {11, {true, true}},   {11.5, {true, true}},
      {12, {true, true}},   {12.5, {true, true}},   {13, {false, false}}, {13.5, {false, false}},
      {14, {true, true}},   {14.5, {true, true}},   {15, {true, true}}};
  EXPECT_EQ(shown, expected);
  const TablesState& tables = t.atlas.state.tables;
  EXPECT_EQ(tables.IconCount, 0);  // the second icon took the freed row 0
  EXPECT_EQ(tables.IconTable[kMarkerEvent][0], 4);
  EXPECT_EQ(tables.TownCount, 0);
  EXPECT_EQ(tables.TownTable[kMarkerEvent][0], 5);
}

// Places of nations and peoples without an icon are kept for map clicks; a
// row whose time is over is freed as the scan passes it.
TEST(Marks, HiddenIconsTakeTheFirstFreeRowAndFreeExpiredRowsOnTheWay) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  kit::EventEntry journey = Mark(PlaceEvent(13, "Journey", 15, 5), 7, 9, 20);
  journey.record.Kind = kKindMove;  // played as a place event, but never a hidden icon
  journey.record.Lat2 = 20;
  journey.record.Lon2 = 0;
  data.events = {Mark(PlaceEvent(11, "Short", 10, 0), 7, 5, 11.2), Mark(PlaceEvent(11, "Long", 12, 2), 7, 6, 20),
                 Mark(PlaceEvent(12, "Third", 14, 4), 7, 7, 20), Mark(PlaceEvent(13, "Fourth", 16, 6), 7, 8, 20),
                 journey};
  TestAtlas t(data);
  ASSERT_TRUE(t.started);
  t.atlas.state.settings.DisplaySwitch[kSwitchAnimations] = kSwitchOff;
  t.ClickThroughCaptions();
  PlayRun(t, 10, 14);
  const TablesState& tables = t.atlas.state.tables;
  // (IconNo, record, until) by row: "Short" was freed when "Third" passed
  // its row at 12, and "Fourth" took it.
  using Row = std::tuple<int, int, double>;
  std::vector<Row> rows;
  for (int i = 0; i <= tables.HiddenTop; ++i)
    rows.emplace_back(tables.HiddenIcons[kHiddenIconNo][i], tables.HiddenIcons[kHiddenEvent][i], tables.HiddenUntil[i]);
  EXPECT_EQ(rows, (std::vector<Row>{{8, 4, 20}, {6, 2, 20}, {7, 3, 20}}));
  const PixelPoint fourth = IconPosition(t.atlas.state, 16, 6, 7);
  EXPECT_EQ(tables.HiddenIcons[kHiddenX][0], fourth.x);
  EXPECT_EQ(tables.HiddenIcons[kHiddenY][0], fourth.y);
}

TEST(Marks, AKeyLineWithIcon77IsTheRoundSymbolWhateverItsColour) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  auto keyLine = [](const std::string& name, int colour, int iconNo) {
    kit::EventEntry e = PlaceEvent(10, name);
    e.record.Kind = kKindKeyLine;
    e.record.Colour = static_cast<std::int16_t>(colour);
    e.record.IconNo = static_cast<std::int16_t>(iconNo);
    e.record.UntilDate = 20;
    return e;
  };
  data.events = {keyLine("Rome", 20, 1), keyLine("Capitals", 5, 77)};
  TestAtlas t(data);
  ASSERT_TRUE(t.started);
  std::vector<Control> swatches;
  t.ClickThroughCaptions([&](TestAtlas& a) {
    if (swatches.empty())
      for (int k : {0, 1}) swatches.push_back(a.atlas.forms.Key->Get("Mapcolor", k));
    return false;
  });
  PlayRun(t, 10, 11);
  EXPECT_EQ(t.atlas.state.tables.KeyColour[0], 20);
  EXPECT_EQ(t.atlas.state.tables.KeyColour[1], 777);
  ASSERT_EQ(swatches.size(), 2u);
  EXPECT_EQ(swatches[0].shape, ShapeKind::Rectangle);
  EXPECT_EQ(swatches[0].fillColor, PaletteColour(20));
  EXPECT_EQ(swatches[1].shape, ShapeKind::Circle);
  EXPECT_EQ(swatches[1].fillColor, PaletteColour(2));
  EXPECT_EQ(swatches[1].height, 10);  // 150 twips, 25 below the top of its line
  EXPECT_EQ(swatches[1].top, 19);
}

// A map label at 10 until 30 in a cell of the window's grid (row, column).
kit::EventEntry LabelEvent(const std::string& title, int row, int column, const std::string& tag = "") {
  kit::EventEntry e = PlaceEvent(10, title);
  e.record.Kind = kKindLabel;
  e.record.Lat = static_cast<float>(row);
  e.record.Lon = static_cast<float>(column);
  e.record.UntilDate = 30;
  e.tag = tag;
  return e;
}

// Map labels are placed on a grid of 80 columns and 24 rows of the window;
// at 480 lines a row is 20 pixels and a label 14 pixels high.
TEST(Marks, ALabelNotNudgedClearOrOffTheMapIsLeftOutAndItsSlotStaysFree) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events = {
      LabelEvent("Gauls", 10, 20),
      LabelEvent("Gauls", 10, 20, "+"),     // nudged 15 pixels down, clear of the first
      LabelEvent("Gauls", 10, 20, "+"),     // still on one of them after 16 passes
      LabelEvent("Below the map", 24, 40),  // top 460, past the map's 459 lines
      LabelEvent("Above the map", 0, 40),   // bottom at -6
      LabelEvent("Last row", 23, 40),
  };
  TestAtlas t(data);
  ASSERT_TRUE(t.started);
  ASSERT_EQ(t.atlas.state.display.MapHeight, 459);
  t.ClickThroughCaptions();
  // Every slot of the run: (free, shown, caption, top) after the first tick.
  using Slot = std::tuple<int, bool, std::string, int>;
  std::vector<Slot> slots;
  t.atlas.observers.tickPlayed = [&] {
    if (!slots.empty()) return;
    const TablesState& tables = t.atlas.state.tables;
    for (int i = 0; i <= tables.LabelCount; ++i) {
      const Control& c = t.atlas.Ctl("State", i);
      slots.emplace_back(tables.LabelFree[i], c.visible, c.caption, c.top);
    }
  };
  PlayRun(t, 10, 11);
  // The labels left out took slot 2 in turn and left it free for the last.
  EXPECT_EQ(slots, (std::vector<Slot>{{0, true, "GAULS", 180}, {0, true, "GAULS", 195}, {0, true, "LAST ROW", 440}}));
}

// On a taller screen the names grow with the texts; each keeps its anchor
// (its top-left corner on the grid) and a name nudged off another still
// gets clear of it, as at 480 lines: the names cover the same part of the
// map at every size from 1080 lines up.
TEST(Marks, LabelsGrowOnTallerScreensAndKeepTheirAnchorsAndTheirNudges) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events = {LabelEvent("Gauls", 10, 20), LabelEvent("Gauls", 10, 20, "+")};
  for (int screen : {480, 1080, 1440, 2160, 4320}) {
    SCOPED_TRACE(screen);
    TestAtlas t(data, screen);
    ASSERT_TRUE(t.started);
    t.ClickThroughCaptions();
    std::vector<Control> shown;
    t.atlas.observers.tickPlayed = [&] {
      if (!shown.empty()) return;
      for (int i = 0; i <= t.atlas.state.tables.LabelCount; ++i)
        if (t.atlas.state.tables.LabelFree[i] == 0) shown.push_back(t.atlas.Ctl("State", i));
    };
    PlayRun(t, 10, 11);
    ASSERT_EQ(shown.size(), 2u);
    const Surface& map = t.atlas.MapSurface();
    const double k = std::max(1.0, screen / 1080.0);
    for (const Control& c : shown) {
      EXPECT_DOUBLE_EQ(c.font.points, 9 * k);
      EXPECT_EQ(c.height, t.ui.TextExtent(c.font, "GAULS").height);
      EXPECT_EQ(c.left, RoundHalfEven(19.0 * map.Width() / 80));
      EXPECT_TRUE(c.visible);
    }
    EXPECT_EQ(shown[0].top, RoundHalfEven(9.0 * map.Height() / 24));
    EXPECT_EQ(shown[1].top, shown[0].top + shown[0].height + 1);  // clear by a pixel
  }
}

}  // namespace
}  // namespace temporama
