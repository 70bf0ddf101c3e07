#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "atlas/MainForm.h"

#include "shell/DataLocation.h"
#include "shell/MainMenu.h"
#include "shell/StartUp.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

double CentreOf(const Control& c) { return c.left + c.width / 2.0; }

TEST(StartUp, ScalesTheLayoutToTheScreen) {
  const struct {
    int screen;
    double mapWidth, mapHeight;
    int upperRow, lowerRow;
  } cases[] = {{480, 638, 459, 272, 336}, {768, 1022, 734.4, 435, 538}, {1080, 1438, 1032.75, 612, 756}};
  for (const auto& c : cases) {
    kit::DataSet data;
    test::TestAtlas t(data, c.screen);
    ASSERT_TRUE(t.started);
    const DisplayState& d = t.atlas.state.display;
    EXPECT_DOUBLE_EQ(d.MapWidth, c.mapWidth);
    EXPECT_NEAR(d.MapHeight, c.mapHeight, 1e-4);
    EXPECT_EQ(t.atlas.Ctl("Run_All").top, c.upperRow) << c.screen;
    EXPECT_EQ(t.atlas.Ctl("Quit").top, c.lowerRow) << c.screen;
    // Columns under 1/7, 0.4, 0.67 and 0.9 of the map width (within a pixel of rounding).
    EXPECT_NEAR(CentreOf(t.atlas.Ctl("AboutTemb")), d.MapWidth / 7, 0.5);
    EXPECT_NEAR(CentreOf(t.atlas.Ctl("Run_All")), 0.4 * d.MapWidth, 0.5);
    EXPECT_NEAR(CentreOf(t.atlas.Ctl("Automode")), 0.67 * d.MapWidth, 0.5);
    EXPECT_NEAR(CentreOf(t.atlas.Ctl("Quit")), 0.9 * d.MapWidth, 0.5);
    EXPECT_EQ(t.atlas.Ctl("Select_an_era").left, t.atlas.Ctl("Run_All").left);
    EXPECT_EQ(t.atlas.Ctl("Helpbutton").left, t.atlas.Ctl("Quit").left);
  }
  kit::DataSet data;
  test::TestAtlas t(data, 480);
  EXPECT_EQ(t.atlas.Ctl("StopButton").left, 576);
  EXPECT_EQ(t.atlas.Ctl("StopButton").top, 8);
}

TEST(StartUp, EraScreenGrowsWithTheScreen) {
  // The design at 480 lines: left, top, width, height, points.
  const struct {
    const char* name;
    int left, top, width, height;
    double points;
  } design[] = {{"Title", 216, 56, 377, 20, 8.25},
                {"Startsdate", 216, 80, 65, 340, 8.25},
                {"StartsTitle", 280, 80, 313, 340, 8.25},
                {"Label3", 48, 88, 137, 105, 12}};
  for (int screen : {240, 480, 768, 1080, 1440}) {
    SCOPED_TRACE(screen);
    kit::DataSet data;
    test::TestAtlas t(data, screen);
    ASSERT_TRUE(t.started);
    // Never smaller than designed: a screen under 480 lines keeps the design.
    const double s = std::max(1.0, screen / 480.0);
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& d : design) {
        const Control& c = t.atlas.Ctl(d.name);
        EXPECT_NEAR(c.left, d.left * s, 0.5) << d.name;
        EXPECT_NEAR(c.top, d.top * s, 0.5) << d.name;
        // The dates' list ends on the titles' border line (checked below).
        EXPECT_NEAR(c.width, d.width * s, std::string(d.name) == "Startsdate" ? s : 0.5) << d.name;
        EXPECT_NEAR(c.height, d.height * s, 0.5) << d.name;
        EXPECT_NEAR(c.font.points, d.points * s, 1e-5) << d.name;  // the scale is a float
        if (screen >= 480) {  // the design itself is wider than a smaller screen's form
          EXPECT_LE(c.left + c.width, t.atlas.Form1().surface.Width()) << d.name;
          EXPECT_LE(c.top + c.height, screen) << d.name;
        }
      }
      // Cancel keeps the size of the menu's buttons, centred where it was, below the hint.
      const Control& cancel = t.atlas.Ctl("Cancelbutton");
      EXPECT_EQ(cancel.width, std::lround(65 * std::max(1.0, screen / 1080.0)));  // as the menu's buttons
      EXPECT_NEAR(CentreOf(cancel), (88 + 32.5) * s, 0.5);
      EXPECT_GT(cancel.top, t.atlas.Ctl("Label3").top + t.atlas.Ctl("Label3").height);
      // The lists share their border line, as designed.
      EXPECT_EQ(t.atlas.Ctl("Startsdate").left + t.atlas.Ctl("Startsdate").width, t.atlas.Ctl("StartsTitle").left + 1);
      // Laying the window out again (as a larger picture of the map does)
      // gives the same places, not grown twice.
      LayOutMainWindow(t.atlas);
    }
  }
}

// Up to 1080 lines texts keep the design's sizes; on a taller screen they
// grow with it, screen height / 1080 times, and so do the boxes that hold
// them, so that they take the same share of the screen.
TEST(StartUp, TextsGrowWithTheScreenBeyond1080Lines) {
  Form design("Form1");
  DesignMainForm(design);
  // Controls whose lettering and fixed sizes grow (0 x 0: sized to the text).
  const char* const grown[] = {"Label1",     "Label2",       "ReadMore", "Datel", "DB",
                               "Pic",        "Tem2",         "Run_All",  "Quit",  "Mapmake",
                               "StopButton", "Cancelbutton", "State",    "CopyR", "Temporama"};
  for (int screen : {240, 480, 768, 1080, 1440, 2160, 4320}) {
    SCOPED_TRACE(screen);
    kit::DataSet data;
    test::TestAtlas t(data, screen);
    ASSERT_TRUE(t.started);
    const double k = std::max(1.0, screen / 1080.0);
    EXPECT_DOUBLE_EQ(t.atlas.state.display.TextScale, k);
    Form& f = t.atlas.Form1();
    for (int pass = 0; pass < 2; ++pass) {
      for (const char* name : grown) {
        for (int i = 0; i <= design.HighestMember(name); ++i) {
          const Control& d = design.Get(name, i);
          const Control& c = f.Get(name, i);
          EXPECT_DOUBLE_EQ(c.font.points, d.font.points * k) << name << i;
          if (!d.autoSize) {
            EXPECT_NEAR(c.width, d.width * k, 0.5) << name << i;
            EXPECT_NEAR(c.height, d.height * k, 0.5) << name << i;
          }
        }
      }
      // Fixed places grow too; the rest are the screen's (tested above).
      EXPECT_EQ(f.Get("Datel").top, std::lround(8 * k));
      EXPECT_NEAR(f.Get("Datel").left, (t.atlas.state.display.MapWidth - f.Get("Datel").width) / 2, 0.5);
      EXPECT_EQ(f.Get("Mapmake").top, std::lround(224 * k));
      EXPECT_EQ(f.Get("Temporama").left, std::lround(24 * k));
      EXPECT_EQ(f.Get("Tem2").top, std::lround(24 * k));
      // The menu's buttons are wider but stay centred under their columns,
      // and every grown control stays inside the form.
      EXPECT_NEAR(CentreOf(f.Get("Run_All")), 0.4 * t.atlas.state.display.MapWidth, 0.5);
      EXPECT_EQ(f.Get("Select_an_era").width, f.Get("Run_All").width);
      if (screen >= 480) {
        for (const char* name : {"Tem2", "AboutTemb", "Quit", "Helpbutton", "Optionbutton", "Mapmake", "StopButton",
                                 "Datel", "Temporama"}) {
          const Control& c = f.Get(name);
          EXPECT_GE(c.left, 0) << name;
          EXPECT_LE(c.left + c.width, f.surface.Width()) << name;
          EXPECT_LE(c.top + c.height, screen) << name;
        }
        // Two rows of buttons do not overlap.
        EXPECT_LT(f.Get("Run_All").top + f.Get("Run_All").height, f.Get("Select_an_era").top);
      }
      LayOutMainWindow(t.atlas);  // laid out again: nothing grows twice
    }
  }
}

TEST(StartUp, CalibratesYieldsPerSecondAndSetsDefaults) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  // The fake clock: 1000 ticks a second, a yield costs 9 and a reading 1.
  EXPECT_EQ(t.atlas.state.display.LoopsPerSecond, 100);
  const SettingsState& s = t.atlas.state.settings;
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(s.DisplaySwitch[i], 1) << i;
  for (int i : {1, 2, 5, 6, 7, 8}) EXPECT_EQ(s.CategoryMark[i], 2) << i;
  for (int i : {3, 4, 11}) EXPECT_EQ(s.CategoryMark[i], 1) << i;
  EXPECT_EQ(s.DelayPeriod, 100);
  EXPECT_TRUE(t.atlas.Form1().visible);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(StartUp, MissingFileEndsStartUpNamingIt) {
  for (const char* missing : {"history1.dat", "history2.dat", "history3.dat"}) {
    kit::DataSet data;
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(kit::WriteDataSet(data, dir.Path(), error)) << error;
    std::filesystem::remove(dir.Path() + missing);
    test::FakeUi ui;
    Atlas atlas(ui);
    Shell shell(atlas);
    EXPECT_FALSE(shell.StartUp(dir.Path()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(missing), std::string::npos) << ui.messages[0];
    EXPECT_FALSE(atlas.Form1().visible);  // ended before the window appeared
  }
}

// Started from the project root, from the build folder or installed under
// another prefix, the program finds its data; the working directory's data
// comes first.
TEST(DataLocation, FindsTheDataOfTheBuildTreeAndOfTheInstall) {
  namespace fs = std::filesystem;
  const struct {
    const char* dataIn;  // folder below the root holding history1.dat, "" for none
    const char* working;
    const char* program;
    const char* found;
  } cases[] = {
      {"build/data", "", "build/temporama", "build/data/"},            // ./build/temporama from the root
      {"build/data", "build/data", "build/temporama", "build/data/"},  // (cd build/data && ../temporama)
      {"elsewhere", "elsewhere", "build/temporama", "elsewhere/"},     // a data set of one's own
      {"opt/share/temporama", "", "opt/bin/temporama", "opt/share/temporama/"},
      {"", "", "build/temporama", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dataIn) + " " + c.working + " " + c.program);
    test::TempDir root;
    const fs::path base = fs::canonical(root.Path());
    for (const char* d : {"build/data", "elsewhere", "opt/bin", "opt/share/temporama"})
      fs::create_directories(base / d);
    if (*c.dataIn) {
      ASSERT_TRUE(WriteWholeFile((base / c.dataIn / "history1.dat").string(), {}));
    }
    const DataSearch search = FindDataDirectory(base / c.working, base / c.program);
    if (*c.found) {
      EXPECT_EQ(search.dir, (base / c.found).string());
    } else if (!search.dir.empty()) {
      EXPECT_EQ(search.dir, search.searched.back());  // this machine has the atlas installed
    } else {
      // The message names every folder searched and how to build the data.
      const std::string message = DataNotFoundMessage(search);
      EXPECT_NE(message.find(base.string() + "/\n"), std::string::npos) << message;
      EXPECT_NE(message.find((base / "build/data/").string()), std::string::npos) << message;
      EXPECT_NE(message.find("cmake --build build --target temporama data"), std::string::npos) << message;
    }
  }
}

TEST(EraList, ListsTheErasOfTheFile) {
  kit::DataSet data;
  for (int i = 1; i <= 3; ++i) {
    EraRecord era;
    era.EraDate = std::to_string(i * 100) + " BC";
    era.EraTitle = "Era " + std::to_string(i);
    era.EraValue = static_cast<float>(-3000.5 * i);
    data.eras.push_back(era);
  }
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  const Control& titles = t.atlas.Ctl("StartsTitle");
  ASSERT_EQ(titles.items.size(), 3u);
  EXPECT_EQ(titles.items[0].size(), 40u);  // all 40 characters, blanks included
  EXPECT_EQ(t.atlas.Ctl("Startsdate").items[2].substr(0, 6), "300 BC");
  EXPECT_EQ(t.atlas.state.form1.EraStart[1], -3000.5);
}

TEST(MainMenu, AutomaticModeAlternatesItsMessagesAndCaption) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  for (int i = 0; i < 3; ++i) t.ui.Click(t.atlas.Form1(), "Automode");
  ASSERT_EQ(t.ui.messages.size(), 3u);
  EXPECT_EQ(t.ui.messages[0].substr(0, 40), "All scripts will now run automatically, ");
  EXPECT_EQ(t.ui.messages[1].substr(0, 37), "All scripts will now pause after each");
  EXPECT_EQ(t.ui.messages[2], t.ui.messages[0]);
  EXPECT_EQ(t.atlas.Ctl("Automode").caption, "Normal mode");
  EXPECT_TRUE(t.atlas.state.settings.AutomaticMode);
}

TEST(MainMenu, EraScreenOpensAndBothWaysBackRestoreTheMenu) {
  kit::DataSet data;
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  for (const char* back : {"Cancelbutton", "Label3"}) {
    t.ui.Click(t.atlas.Form1(), "Select_an_era");
    EXPECT_TRUE(t.atlas.Ctl("StartsTitle").visible);
    EXPECT_FALSE(t.atlas.Ctl("Run_All").visible);
    if (std::string(back) == "Label3")
      t.ui.ClickAt(t.atlas.Form1(), t.atlas.Ctl("Label3").left + 5, t.atlas.Ctl("Label3").top + 5);
    else
      t.ui.Click(t.atlas.Form1(), back);
    EXPECT_FALSE(t.atlas.Ctl("StartsTitle").visible);
    for (const char* name : {"Temporama", "Tem2", "IntroText", "Label4", "AboutTemb", "Run_All", "Automode",
                             "Helpbutton", "Select_an_era", "Optionbutton", "Quit"})
      EXPECT_TRUE(t.atlas.Ctl(name).visible) << name << " after " << back;
  }
  // With nothing selected a click on the list says so and starts nothing.
  t.ui.Click(t.atlas.Form1(), "Select_an_era");
  t.ui.Click(t.atlas.Form1(), "StartsTitle");
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0], "None selected");
}

}  // namespace
}  // namespace temporama
