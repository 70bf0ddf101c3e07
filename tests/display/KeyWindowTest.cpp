#include <gtest/gtest.h>

#include "display/KeyWindow.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

TablesState WithLines(std::initializer_list<std::pair<int, int>> lines) {
  TablesState t;
  t.KeyColour.fill(-1);
  for (auto [slot, colour] : lines) t.KeyColour[slot] = colour;
  return t;
}

TEST(KeyLayout, LinesStackInSlotOrderWithoutGaps) {
  const KeyLayout layout = LayOutKey(WithLines({{0, 20}, {2, 33}, {5, 40}, {4, 0}}));
  ASSERT_EQ(layout.lines.size(), 3u);  // colour 0: taken but never shown
  const int slots[] = {0, 2, 5}, tops[] = {0, 255, 510};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.lines[i].slot, slots[i]);
    EXPECT_EQ(layout.lines[i].labelTop, tops[i]);
    EXPECT_EQ(layout.lines[i].swatchLeft, 1802);
  }
  EXPECT_EQ(layout.width, 2155);
  EXPECT_EQ(layout.height, 3 * 255 + 390);
}

TEST(KeyLayout, ElevenLinesFillOneColumnAndTwelveStartASecond) {
  TablesState eleven = WithLines({});
  for (int k = 0; k < 11; ++k) eleven.KeyColour[k] = 20 + k;
  KeyLayout layout = LayOutKey(eleven);
  EXPECT_EQ(layout.width, 2155);
  EXPECT_EQ(layout.height, 3206);

  TablesState thirteen = WithLines({});
  for (int k = 0; k < 13; ++k) thirteen.KeyColour[k] = 20 + k;
  layout = LayOutKey(thirteen);
  EXPECT_EQ(layout.width, 4214);
  EXPECT_EQ(layout.height, 3206);
  EXPECT_EQ(layout.lines[11].labelTop, 0);
  EXPECT_EQ(layout.lines[11].labelLeft, 2059);
  EXPECT_EQ(layout.lines[12].labelTop, 255);
}

TEST(KeyLayout, SpecialSymbolIsASmallCircle) {
  const KeyLayout layout = LayOutKey(WithLines({{3, 777}}));
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.lines[0].circle);
  EXPECT_EQ(layout.lines[0].swatchHeight, 150);
  EXPECT_EQ(layout.lines[0].swatchTop, 25);
}

TEST(KeyWindow, RefreshShowsLinesHidesWhenEmptyAndModeZeroDoesNothing) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  TablesState& tables = t.atlas.state.tables;
  tables.KeyColour.fill(-1);
  tables.KeyColour[1] = 20;
  tables.KeyName[1] = "Rome";
  RefreshKey(t.atlas, 1);
  Form& key = *t.atlas.forms.Key;
  EXPECT_TRUE(key.visible);
  EXPECT_EQ(key.caption, "Key");
  EXPECT_EQ(key.Get("State", 1).caption, "Rome");
  EXPECT_TRUE(key.Get("State", 1).visible);

  tables.KeyColour[1] = -1;
  RefreshKey(t.atlas, 0);
  EXPECT_TRUE(key.visible);  // mode 0 leaves it exactly as it was
  RefreshKey(t.atlas, 3);
  EXPECT_FALSE(key.visible);
  EXPECT_FALSE(key.Get("State", 1).visible);  // kept, hidden, never made twice
  EXPECT_EQ(key.HighestMember("State"), 1);
}

}  // namespace
}  // namespace temporama
