// Keeping the map: the file name offered, the date printed under the
// picture, and the keys that ask the window system to save, copy or print.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/Projection.h"
#include "script/DateText.h"
#include "shell/MainMenu.h"
#include "shell/MapPicture.h"
#include "shell/MapRemake.h"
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
  // Outside a run the picture is as on screen only.
  EXPECT_EQ(t.ui.keptPictures, (std::vector<std::string>{"ask temporama.png: as on screen (640 x 480)",
                                                         "save Form1 640x480 kept.png", "print Form1 "}));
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
  const std::string sizes = "as on screen (640 x 480) | twice as large, for printing (1280 x 960)";
  EXPECT_EQ(t.ui.keptPictures, (std::vector<std::string>{
                                   "ask temporama-500BC.png: " + sizes,
                                   "save Form1 640x480 kept.png",
                                   "copy Form1",
                                   "print Form1 " + DateText(dates[0]),
                                   "ask temporama-1453.png: " + sizes,
                                   "save Form1 640x480 kept.png",
                                   "copy Form1",
                                   "print Form1 " + DateText(dates[1]),
                               }));

  // A cancelled file question saves nothing.
  t.ui.keptPictures.clear();
  t.ui.pictureFile.reset();
  t.ui.PressKey(form1, "Ctrl+S");
  EXPECT_EQ(t.ui.keptPictures, (std::vector<std::string>{"ask temporama.png: as on screen (640 x 480)"}));

  // Only the main window keeps its picture.
  t.ui.keptPictures.clear();
  Form other("Other");
  t.ui.PressKey(other, "Ctrl+S");
  EXPECT_TRUE(t.ui.keptPictures.empty());
}

// Whether the 5 x 5 pixels round (x, y) are all one colour.
bool Uniform(const Surface& s, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (s.Pixel(x + dx, y + dy) != s.Pixel(x, y)) return false;
  return true;
}

TEST(MapPicture, LargerPictureIsTheRunsMapMadeAgainAtTwiceTheSize) {
  kit::DataSet data;
  test::AddSplitIsland(data);
  for (const kit::EventEntry& e : test::ChangingHands()) data.events.push_back(e);
  data.events.push_back(test::PlaceEvent(1150, "Waypoint", 10, 0));
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  EXPECT_EQ(RemakeMap(t.atlas, 960), nullptr) << "outside a run";

  bool checked = false;
  t.ClickThroughCaptions([&](test::TestAtlas& a) {
    if (checked || a.atlas.Ctl("Label1", 0).caption != "Waypoint") return false;
    checked = true;
    Atlas& running = a.atlas;
    const std::vector<Rgb> before = running.MapSurface().ShownPixels();
    const PlayerState player = running.state.player;
    EXPECT_EQ(RemakeMap(running, 4321), nullptr);
    EXPECT_EQ(RemakeMap(running, 239), nullptr);

    const std::unique_ptr<MapRemake> remake = RemakeMap(running, 960);
    EXPECT_EQ(running.MapSurface().ShownPixels(), before) << "the running atlas is not touched";
    EXPECT_EQ(running.state.player.CurrentDate, player.CurrentDate);
    EXPECT_TRUE(running.state.player.AwaitingClick);
    EXPECT_EQ(running.Ctl("Label1", 0).caption, "Waypoint");
    if (!remake) {
      ADD_FAILURE() << "no remake";
      return false;
    }
    Atlas& big = remake->atlas;
    EXPECT_EQ(big.MapSurface().Width(), 1280);
    EXPECT_EQ(big.MapSurface().Height(), 960);
    EXPECT_EQ(big.state.player.CurrentDate, player.CurrentDate);
    EXPECT_EQ(big.Ctl("Datel").caption, running.Ctl("Datel").caption);
    EXPECT_TRUE(big.Ctl("Datel").visible);
    // Lettering grows with the map.
    EXPECT_EQ(big.Ctl("State").font.points, 2 * running.Ctl("State").font.points);
    EXPECT_EQ(big.Ctl("Datel").width, 2 * running.Ctl("Datel").width);
    EXPECT_EQ(big.Ctl("CopyR").width, a.ui.TextExtent(big.Ctl("CopyR").font, big.Ctl("CopyR").caption).width)
        << "a label that sizes itself is measured again";
    EXPECT_GT(big.Ctl("CopyR").width, running.Ctl("CopyR").width);
    EXPECT_EQ(big.Ctl("Datel").left + big.Ctl("Datel").width / 2, RoundHalfEven(big.state.display.MapWidth / 2))
        << "the date label stays centred on the map";
    // Inside every flat area of the map the larger one has the same colour.
    const Surface &small = running.MapSurface(), &large = big.MapSurface();
    int compared = 0, fills = 0;
    for (int y = 4; y < 455; y += 7)
      for (int x = 4; x < 634; x += 7) {
        if (!Uniform(small, x, y)) continue;
        ++compared;
        fills += small.Pixel(x, y) != running.state.display.SeaColour;
        EXPECT_EQ(large.Pixel(2 * x, 2 * y), small.Pixel(x, y)) << x << "," << y;
      }
    EXPECT_GT(compared, 3000);
    EXPECT_GT(fills, 100) << "the island's fills are compared too";

    // Through the key: the larger picture is the one saved.
    a.ui.keptPictures.clear();
    a.ui.pictureFile = Ui::PictureFile{"big.png", 1};
    a.ui.PressKey(running.Form1(), "Ctrl+S");
    EXPECT_EQ(a.ui.keptPictures.back(), "save Form1 1280x960 big.png");
    return false;
  });
  RunScript(t.atlas, 900, 1300, 0);
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace temporama
