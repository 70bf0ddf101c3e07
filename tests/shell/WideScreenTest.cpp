// The main window on screens of other shapes than 4:3: the form keeps the
// layout made for the screen's height and sits centred across a wider one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "atlas/MainForm.h"
#include "display/KeyWindow.h"
#include "platform/FormPlacement.h"
#include "shell/GoToDateWindow.h"
#include "shell/PlaceHistoryWindow.h"
#include "shell/SearchWindow.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

TEST(WideScreen, MainFormIsCentredOnScreensWiderThanFourByThree) {
  const struct {
    const char* shape;
    int width, height;
    int formWidth, left;
  } cases[] = {
      {"4:3", 640, 480, 640, 0},
      {"4:3", 1024, 768, 1024, 0},
      {"4:3", 1600, 1200, 1600, 0},
      {"5:4, narrower: the left part as before", 1280, 1024, 1366, 0},
      {"16:9", 1920, 1080, 1440, 240},
      {"16:9", 1280, 720, 960, 160},
      {"16:10", 1680, 1050, 1400, 140},
      {"21:9", 2560, 1080, 1440, 560},
      {"21:9", 3440, 1440, 1920, 760},
      {"odd margin: the extra pixel goes right", 1366, 768, 1024, 171},
      {"odd width", 1921, 1080, 1440, 240},
  };
  for (const auto& c : cases) {
    kit::DataSet data;
    test::TestAtlas t(data, c.height);
    ASSERT_TRUE(t.started);
    const int formWidth = t.atlas.Form1().surface.Width();
    EXPECT_EQ(formWidth, c.formWidth) << c.shape << " " << c.width << "x" << c.height;
    const int left = FormLeftInWindow(c.width, formWidth);
    EXPECT_EQ(left, c.left) << c.shape << " " << c.width << "x" << c.height;
    if (c.width > formWidth) {
      const int right = c.width - formWidth - left;
      EXPECT_LE(std::abs(right - left), 1) << c.shape << " " << c.width << "x" << c.height;
    }
  }
}

TEST(WideScreen, WindowsWithoutRoomOrFormStartAtTheLeft) {
  EXPECT_EQ(FormLeftInWindow(800, 0), 0);  // nothing to centre
  EXPECT_EQ(FormLeftInWindow(0, 640), 0);  // a window not yet sized
  EXPECT_EQ(FormLeftInWindow(-5, 640), 0);
  EXPECT_EQ(FormLeftInWindow(641, 640), 0);  // one spare pixel: on the right
  EXPECT_EQ(FormLeftInWindow(642, 640), 1);
}

// The windows over the map (go to a date, search, the history of a place,
// the Key) grow with the texts on a screen taller than 1080 lines, and stay
// on the form; up to 1080 lines they keep their design sizes.
TEST(WideScreen, TheWindowsOverTheMapGrowWithTheTexts) {
  const struct {
    const char* name;
    int width, height;  // the design's outer size
  } windows[] = {{"GoToDate", 330, 150}, {"Search", 440, 470}, {"PlaceHistory", 340, 430}};
  for (int screen : {480, 1080, 1440, 2160}) {
    SCOPED_TRACE(screen);
    kit::DataSet data;
    test::AddSquareIsland(data);
    test::TestAtlas t(data, screen);
    ASSERT_TRUE(t.started);
    const double k = std::max(1.0, screen / 1080.0);
    ShowGoToDate(t.atlas);
    ShowSearchWindow(t.atlas);
    ShowPlaceHistory(t.atlas, 100, 100);
    const Form* forms[] = {t.atlas.forms.GoToDate.get(), t.atlas.forms.Search.get(), t.atlas.forms.PlaceHistory.get()};
    const Surface& form1 = t.atlas.Form1().surface;
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(forms[i], nullptr) << windows[i].name;
      const Form& f = *forms[i];
      EXPECT_EQ(f.width, std::lround(windows[i].width * k)) << f.Name();
      EXPECT_EQ(f.height, std::lround(windows[i].height * k)) << f.Name();
      EXPECT_GE(f.left, 0) << f.Name();
      EXPECT_LE(f.left + f.width, form1.Width()) << f.Name();
      EXPECT_LE(f.top + f.height, screen) << f.Name();
      for (const Control* c : const_cast<Form&>(f).All()) {
        EXPECT_DOUBLE_EQ(c->font.points, kSansBold8.points * k) << f.Name() << " " << c->name;
        EXPECT_LE(c->left + c->width, f.width) << f.Name() << " " << c->name;
        EXPECT_LE(c->top + c->height, f.height) << f.Name() << " " << c->name;
      }
    }
    // The Key: its lettering, lines and gap grow; beside the form on a 16:9
    // screen, at the designed place (grown) on a 4:3 one.
    TablesState& tables = t.atlas.state.tables;
    tables.KeyColour.fill(-1);
    tables.KeyColour[0] = 20;
    tables.KeyName[0] = "Rome";
    tables.KeyColour[1] = 21;
    tables.KeyName[1] = "Carthage";
    t.ui.screenWidth = form1.Width() * 2;  // margins of half the form
    RefreshKey(t.atlas, 1);
    const Form& key = *t.atlas.forms.Key;
    EXPECT_DOUBLE_EQ(key.Get("State", 1).font.points, 9 * k);
    EXPECT_EQ(key.Get("State", 1).top, std::lround(17 * k));
    EXPECT_EQ(key.Get("Mapcolor", 1).width, std::lround(17 * k));
    EXPECT_EQ(key.left, form1.Width() + std::lround(8 * k));
    t.ui.screenWidth = form1.Width();
    RefreshKey(t.atlas, 1);
    EXPECT_EQ(key.left, std::lround(6 * k));
    EXPECT_EQ(key.top, std::lround(249 * k));
  }
}

}  // namespace
}  // namespace temporama
