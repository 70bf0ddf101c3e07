// The main window on screens of other shapes than 4:3: the form keeps the
// layout made for the screen's height and sits centred across a wider one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FormPlacement.h"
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
  EXPECT_EQ(FormLeftInWindow(800, 0), 0);     // nothing to centre
  EXPECT_EQ(FormLeftInWindow(0, 640), 0);     // a window not yet sized
  EXPECT_EQ(FormLeftInWindow(-5, 640), 0);
  EXPECT_EQ(FormLeftInWindow(641, 640), 0);   // one spare pixel: on the right
  EXPECT_EQ(FormLeftInWindow(642, 640), 1);
}

}  // namespace
}  // namespace temporama
