// Keeping the map: the file name offered, the date printed under the
// picture, and the keys that ask the window system to save, copy or print.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "script/DateText.h"
#include "shell/MainMenu.h"
#include "shell/MapPicture.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

PlayerState Clock(bool running, double date) {
  PlayerState p;
  p.ScriptRunning = running;
  p.CurrentDate = date;
  return p;
}

TEST(MapPicture, FileNameCarriesTheYearOfTheRunsClock) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    bool running;
    double date;
    const char* name;
  } cases[] = {
      {true, 1453.4, "temporama-1453.png"},
      {true, 1453.0, "temporama-1453.png"},
      {true, 1453.999, "temporama-1453.png"},
      {true, 1997, "temporama-1997.png"},  // the label says TODAY; the name keeps the year
      {true, 800.5, "temporama-800.png"},
      {true, 1, "temporama-1.png"},
      // A BC year value counts back from the end of its year: 1 January
      // 500 BC is -500.998, 31 December 500 BC is -500.0.
      {true, -500.998, "temporama-500BC.png"},
      {true, -500.0, "temporama-500BC.png"},
      {true, -1.0, "temporama-1BC.png"},
      {true, -3600000.997, "temporama-3600000BC.png"},
      {false, 1453.4, "temporama.png"},
      {false, 0, "temporama.png"},
      {true, nan, "temporama.png"},
      {true, inf, "temporama.png"},
      {true, -inf, "temporama.png"},
  };
  for (const auto& c : cases) {
    const std::string name = MapPictureFileName(Clock(c.running, c.date));
    EXPECT_EQ(name, c.name) << c.date << (c.running ? " in a run" : " outside a run");
    // The year is the one the date label shows.
    if (c.running && std::isfinite(c.date)) {
      const std::string year = name.substr(10, name.size() - 14 - (c.date < 0 ? 2 : 0));
      EXPECT_NE(DateText(c.date).find(year), std::string::npos) << DateText(c.date) << " vs " << name;
    }
  }
}

TEST(MapPicture, CaptionIsTheRunsDateEvenWhenTheLabelSaysToday) {
  EXPECT_EQ(MapPictureCaption(Clock(true, 1492.75)), "Oct 1492");
  EXPECT_EQ(MapPictureCaption(Clock(true, 1996.5)), "Jul 1996");
  EXPECT_EQ(MapPictureCaption(Clock(true, 800.5)), "800 AD");
  EXPECT_EQ(MapPictureCaption(Clock(true, -500.3)), "500 BC");
  EXPECT_EQ(MapPictureCaption(Clock(false, 1492.75)), "");
}

TEST(MapPicture, KeysAskTheWindowSystemAndTheRunWaitsOn) {
  kit::DataSet data;
  test::AddSquareIsland(data);
  data.events.push_back(test::PlaceEvent(-500.5, "Before", 10, 0));
  data.events.push_back(test::PlaceEvent(1453.4, "After", 10, 0));
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  Form& form1 = t.atlas.Form1();
  t.ui.PressKey(form1, "Ctrl+S");
  t.ui.PressKey(form1, "Ctrl+P");
  EXPECT_EQ(t.ui.keptPictures, (std::vector<std::string>{"save Form1 temporama.png", "print Form1 "}));
  t.ui.keptPictures.clear();

  std::vector<std::string> shown;
  std::vector<double> dates;
  t.ClickThroughCaptions([&](test::TestAtlas& a) {
    const std::string title = a.atlas.Ctl("Label1", 0).caption;
    if (title != "Before" && title != "After") return false;
    if (!shown.empty() && shown.back() == title) return false;
    shown.push_back(title);
    dates.push_back(a.atlas.state.player.CurrentDate);
    for (const char* key : {"Ctrl+S", "Ctrl+C", "Ctrl+P", "S", "Ctrl+X"}) a.ui.PressKey(a.atlas.Form1(), key);
    // The caption still waits for its click.
    EXPECT_TRUE(a.atlas.state.player.AwaitingClick);
    EXPECT_EQ(a.atlas.Ctl("Label1", 0).caption, title);
    return true;  // the click comes at the next yield
  });
  RunScript(t.atlas, -501, 1460, 0);
  ASSERT_EQ(shown, (std::vector<std::string>{"Before", "After"}));
  EXPECT_EQ(std::floor(dates[0]), -501);
  EXPECT_EQ(std::floor(dates[1]), 1453);
  EXPECT_EQ(t.ui.keptPictures, (std::vector<std::string>{
                                   "save Form1 temporama-500BC.png",
                                   "copy Form1",
                                   "print Form1 " + DateText(dates[0]),
                                   "save Form1 temporama-1453.png",
                                   "copy Form1",
                                   "print Form1 " + DateText(dates[1]),
                               }));

  // Only the main window keeps its picture.
  t.ui.keptPictures.clear();
  Form other("Other");
  t.ui.PressKey(other, "Ctrl+S");
  EXPECT_TRUE(t.ui.keptPictures.empty());
}

}  // namespace
}  // namespace temporama
