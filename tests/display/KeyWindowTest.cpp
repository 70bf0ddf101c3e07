#include <gtest/gtest.h>

#include "atlas/MainForm.h"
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

TEST(KeyLayout, OneColumnAndWiderNamesMoveTheSwatches) {
  TablesState thirteen = WithLines({});
  for (int k = 0; k < 13; ++k) thirteen.KeyColour[k] = 20 + k;
  KeyLayout layout = LayOutKey(thirteen, kKeyLabelWidth, true);
  EXPECT_EQ(layout.width, 2155);
  EXPECT_EQ(layout.height, 13 * 255 + 390);
  EXPECT_EQ(layout.lines[11].labelLeft, 0);
  EXPECT_EQ(layout.lines[12].labelTop, 12 * 255);

  layout = LayOutKey(thirteen, 3000);
  EXPECT_EQ(layout.lines[0].swatchLeft, 3002);
  EXPECT_EQ(layout.lines[11].labelLeft, 3000 + 255 + 4);
  EXPECT_EQ(layout.lines[11].swatchLeft, 3259 + 3002);
  EXPECT_EQ(layout.width, 3259 + 3000 + 255 + 100);
  // Never narrower than designed.
  EXPECT_EQ(LayOutKey(thirteen, 100).width, 4214);
}

TEST(KeyPlacement, BesideTheCentredFormWhenTheScreenIsWideEnough) {
  struct Case {
    const char* what;
    int screenWidth, formWidth, formHeight, width, height;
    int left;
    bool beside;
  };
  // The designed place is (6, 249); beside, 8 pixels right of the form.
  const Case cases[] = {
      {"width not known", 0, 1440, 1080, 200, 250, 6, false},
      {"4:3 at 480 lines", 640, 640, 480, 150, 200, 6, false},
      {"4:3 at 1200 lines", 1600, 1600, 1200, 150, 200, 6, false},
      {"5:4, narrower than the form", 1280, 1366, 1024, 150, 200, 6, false},
      {"16:9 at 1080, room to spare", 1920, 1440, 1080, 225, 250, 1448, true},
      {"right margin just wider than the Key", 1920, 1440, 1080, 235, 250, 1445, true},
      {"right margin exactly the Key", 1920, 1440, 1080, 240, 250, 1440, true},
      {"wider than the margin: flush right", 1920, 1440, 1080, 300, 250, 1380, true},
      {"both margins exactly the Key", 1920, 1440, 1080, 480, 250, 1200, true},
      {"wider than both margins", 1920, 1440, 1080, 481, 250, 6, false},
      {"odd margin, 1366 x 768", 1366, 1024, 768, 171, 250, 1024, true},
      {"21:9", 2560, 1440, 1080, 300, 250, 1448, true},
      {"1920 wide laid out for 768 lines", 1920, 1024, 768, 300, 250, 1032, true},
      {"just fits under the top", 1920, 1440, 1080, 200, 1080 - 249, 1448, true},
      {"too tall for the side", 1920, 1440, 1080, 200, 1080 - 248, 6, false},
      {"empty Key", 1920, 1440, 1080, 0, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeySpot spot = PlaceKey(c.screenWidth, c.formWidth, c.formHeight, c.width, c.height);
    EXPECT_EQ(spot.left, c.left);
    EXPECT_EQ(spot.top, 249);
    EXPECT_EQ(spot.beside, c.beside);
    if (spot.beside) {
      // On the screen, right of the form's left part: never past the
      // screen's right edge and covering at most half of the Key.
      const int formLeft = (c.screenWidth - c.formWidth) / 2;
      EXPECT_LE(formLeft + spot.left + c.width, c.screenWidth);
      EXPECT_GE(spot.left + c.width / 2, c.formWidth);
    }
  }
}

TEST(KeyWindow, NamesAreMeasuredAndTheKeyGoesBesideTheFormOnAWideScreen) {
  kit::DataSet data;
  test::TestAtlas t(data, 1080);
  ASSERT_TRUE(t.started);
  TablesState& tables = t.atlas.state.tables;
  tables.KeyColour.fill(-1);
  // The fake lettering is 7 pixels a letter at 9 points: 27 letters are
  // 189 pixels, more than the designed 120.
  const std::string longName = "Subarctic hunter-gatherers!";
  for (int k = 0; k < 12; ++k) {
    tables.KeyColour[k] = 20 + k;
    tables.KeyName[k] = "Rome";
  }
  tables.KeyName[4] = longName;

  // Width not known: the designed place over the map, two columns, each
  // wide enough for the longest name.
  RefreshKey(t.atlas, 1);
  Form& key = *t.atlas.forms.Key;
  EXPECT_EQ(key.left, 6);
  EXPECT_EQ(key.top, 249);
  const int labelWidth = key.Get("State", 4).width;
  EXPECT_GE(labelWidth, t.ui.TextExtent(kSerifBold9, longName).width);
  EXPECT_EQ(labelWidth, 189 + 4);
  EXPECT_EQ(key.Get("State", 0).width, labelWidth);
  EXPECT_EQ(key.Get("Mapcolor", 4).left, labelWidth);
  EXPECT_EQ(key.Get("State", 11).top, 0);
  EXPECT_GT(key.Get("State", 11).left, key.Get("Mapcolor", 4).left);
  EXPECT_GE(key.width, key.Get("Mapcolor", 11).left + key.Get("Mapcolor", 11).width);

  // 16:9: beside the form, in one column of twelve lines.
  t.ui.screenWidth = 1920;
  RefreshKey(t.atlas, 1);
  EXPECT_EQ(key.left, 1448);
  EXPECT_EQ(key.Get("State", 11).left, 0);
  EXPECT_EQ(key.Get("State", 11).top, 11 * 17);
  EXPECT_GE(key.height, 12 * 17);
  EXPECT_LE(key.width, 240);
  EXPECT_GE(key.width, labelWidth + 17);

  // Names too long for the side: back over the map, cut at half the form's
  // width.
  tables.KeyName[4] = std::string(100, 'x');
  RefreshKey(t.atlas, 1);
  EXPECT_EQ(key.left, 6);
  EXPECT_LE(key.width, 1440 / 2);
  EXPECT_GT(key.width, 1440 / 2 - 10);
  EXPECT_GT(key.Get("State", 4).width, 300);

  // At 480 lines, the designed width is the least: never narrower.
  test::TestAtlas small(data, 480);
  ASSERT_TRUE(small.started);
  small.atlas.state.tables = tables;
  RefreshKey(small.atlas, 1);
  EXPECT_EQ(small.atlas.forms.Key->left, 6);
  EXPECT_LE(small.atlas.forms.Key->width, 640 / 2);
  EXPECT_GE(small.atlas.forms.Key->Get("State", 4).width, 120);
}

TEST(KeyWindow, TwoLineNamesBreakAtTheLastSpaceOrHyphenThatFits) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  // The fake lettering is 7 pixels a letter: 136 pixels hold 19 letters.
  const struct {
    const char* name;
    int width;
    const char* two;
  } cases[] = {
      {"Northern forest hunters", 136, "Northern forest\nhunters"},
      {"Hunter-gatherers-of-the-north", 136, "Hunter-gatherers-\nof-the-north"},  // the hyphen kept
      {"Supercalifragilisticexpialidocious", 136, ""},                            // no break at all
      {"Aaaaaaaaaaaaaaaaaaaa bbbb", 136, ""},                                     // first word too long
      {"Rome Carthage Ostrogoths Visigoths", 70, ""},                             // would need three lines
      {"Aaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbb", 136,
       "Aaaaaaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbbbbbb"},           // both exactly full
      {"Aaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb", 136, ""},  // second a letter over
      {"Northernforesthunters ", 136, ""},                    // only a trailing space
      {"", 136, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TwoLineKeyName(t.ui, c.name, c.width), c.two) << c.name;
}

TEST(KeyWindow, OverTheMapOfASmallScreenLongNamesTakeTwoLinesWhileTheColumnsHaveRoom) {
  kit::DataSet data;
  test::TestAtlas t(data, 480);
  ASSERT_TRUE(t.started);
  TablesState& tables = t.atlas.state.tables;
  tables.KeyColour.fill(-1);
  for (int k = 0; k < 12; ++k) {
    tables.KeyColour[k] = 20 + k;
    tables.KeyName[k] = "Rome";
  }
  tables.KeyName[2] = "Northern forest hunters";
  tables.KeyName[10] = "Hunter-gatherers-of-the-north";  // two lines would pass row 11: starts column 2
  tables.KeyName[11] = "Supercalifragilisticexpialidocious";
  RefreshKey(t.atlas, 1);
  Form& key = *t.atlas.forms.Key;
  EXPECT_EQ(key.left, 6);
  EXPECT_EQ(key.top, 249);
  EXPECT_LE(key.width, 320);  // still at most half the form
  EXPECT_EQ(key.Get("State", 2).caption, "Northern forest\nhunters");
  EXPECT_EQ(key.Get("State", 2).height, 34);
  EXPECT_EQ(key.Get("Mapcolor", 2).height, 34);
  EXPECT_EQ(key.Get("State", 3).top, 4 * 17);  // one line further down
  EXPECT_EQ(key.Get("State", 9).top, 10 * 17);
  EXPECT_EQ(key.Get("State", 10).top, 0);
  EXPECT_GT(key.Get("State", 10).left, 0);
  EXPECT_EQ(key.Get("State", 10).caption, "Hunter-gatherers-\nof-the-north");
  EXPECT_EQ(key.Get("State", 11).top, 2 * 17);
  EXPECT_EQ(key.Get("State", 11).caption, "Supercalifragilisticexpialidocious");  // no break: cut
  for (int k = 0; k < 12; ++k) {
    const Control& name = key.Get("State", k);
    EXPECT_LE(name.top + name.height, key.height) << k;
    EXPECT_LE(name.left + name.width, key.width) << k;
  }
  EXPECT_EQ(key.height, 214);  // two columns' 3206 twips, as designed

  // Twelve names of two lines are more than two columns of eleven hold:
  // all keep one line, cut, as before.
  for (int k = 0; k < 12; ++k) tables.KeyName[k] = "Northern forest hunters";
  RefreshKey(t.atlas, 1);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(key.Get("State", k).caption, "Northern forest hunters") << k;
    EXPECT_EQ(key.Get("State", k).height, 17) << k;
  }
  EXPECT_EQ(key.Get("State", 11).top, 0);
  EXPECT_EQ(key.height, 214);  // two columns' 3206 twips, as designed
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
