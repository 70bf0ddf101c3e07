// A user clicking at random through several runs: whatever is clicked, the
// atlas neither crashes nor hangs, every run ends, and its tables stay
// within their bounds.
#include <gtest/gtest.h>

#include <random>

#include "shell/MainMenu.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

kit::DataSet BusyWorld() {
  kit::DataSet data;
  test::AddSquareIsland(data);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> lat(-15, 45), lon(-55, 95);
  for (int i = 0; i < 300; ++i) {
    kit::EventEntry e = test::PlaceEvent(1000 + i / 3.0, "Event " + std::to_string(i), lat(random), lon(random));
    e.record.UntilDate = static_cast<float>(e.record.EventDate + 20);
    e.details = {"A line of text", "", "A third line"};
    switch (i % 6) {
      case 0:  // a region fill
        e.record.Category = kCategoryNations;
        e.record.Colour = static_cast<std::int16_t>(17 + i % 40);
        e.record.Lat2 = 50;
        e.record.Lon2 = 100;
        e.record.BoxLat = -19;
        e.record.BoxLon = -59;
        e.record.Level = static_cast<std::int16_t>(i % 5);
        break;
      case 1:  // an icon
        e.record.Category = 4;
        e.record.IconNo = 1;
        break;
      case 2:  // a town
        e.record.Category = kCategoryCities;
        e.record.UntilDate = static_cast<float>(e.record.EventDate + 3);
        break;
      case 3:  // a map label
        e.record.Kind = kKindLabel;
        e.record.Lat = static_cast<float>(1 + i % 24);
        e.record.Lon = static_cast<float>(1 + i % 80);
        break;
      case 4:  // a Key line
        e.record.Kind = kKindKeyLine;
        e.record.Colour = static_cast<std::int16_t>(20 + i % 30);
        break;
      case 5:  // an animation
        e.record.Kind = kKindMove;
        e.record.IconNo = 1;
        e.record.Lat2 = static_cast<float>(lat(random));
        e.record.Lon2 = static_cast<float>(lon(random));
        e.record.UntilDate = static_cast<float>(e.record.EventDate + 2);
        break;
    }
    data.events.push_back(e);
  }
  kit::IconPixels icon{};
  icon[3][3] = 14;
  data.icons = {icon};
  return data;
}

TEST(Soak, RandomClicksThroughSeveralRuns) {
  test::TestAtlas t(BusyWorld());
  ASSERT_TRUE(t.started);
  std::mt19937 random(12345);
  long long actions = 0;
  int stops = 0;
  Form& form1 = t.atlas.Form1();
  t.ui.onMessageBox = [](test::FakeUi&, const std::string&) {};
  t.ui.onYield = [&](test::FakeUi& ui) {
    if (!t.atlas.state.player.ScriptRunning || actions > 20000) {
      if (t.atlas.state.player.ScriptRunning) ui.Click(form1, "StopButton");
      return;
    }
    ++actions;
    const int w = static_cast<int>(t.atlas.state.display.MapWidth),
              h = static_cast<int>(t.atlas.state.display.MapHeight);
    switch (random() % 8) {
      case 0:
      case 1:
        ui.ClickAt(form1, static_cast<int>(random() % w), static_cast<int>(random() % h));
        break;
      case 2: {  // a map label, an icon or a town, if any
        const char* kinds[] = {"State", "Iconm", "Town"};
        const char* kind = kinds[random() % 3];
        const int top = form1.HighestMember(kind);
        if (top >= 0 && form1.Has(kind, static_cast<int>(random() % (top + 1)))) {
          Control& c = form1.Get(kind, static_cast<int>(random() % (top + 1)));
          if (form1.Has(c.name, c.index) && c.visible) ui.ClickAt(form1, c.left + c.width / 2, c.top + c.height / 2);
        }
        break;
      }
      case 3:
        ui.Click(form1, "Label1", static_cast<int>(random() % 2));
        break;
      case 4:
        ui.Click(form1, "Label2", static_cast<int>(random() % 6));
        break;
      case 5:
        if (form1.Get("DB").visible) ui.Click(form1, "DB");
        break;
      case 6:
        if (t.atlas.forms.Key) ui.ClickAt(*t.atlas.forms.Key, 5, 5);
        break;
      case 7:
        if (random() % 400 == 0 && form1.Get("StopButton").visible) {
          ui.Click(form1, "StopButton");
          ++stops;
        }
        break;
    }
  };
  for (int run = 0; run < 4; ++run) {
    t.atlas.Form1().caption = "The World";
    RunScript(t.atlas, 1000 + run * 7, 1120, 0);
    const TablesState& tables = t.atlas.state.tables;
    EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
    EXPECT_LE(tables.IconCount, 50);
    EXPECT_LE(tables.TownCount, 20);
    EXPECT_LE(tables.LabelCount, 20);
    EXPECT_LE(tables.FillTop, 300);
    EXPECT_LE(tables.AnimTop, 19);
    EXPECT_TRUE(t.atlas.Ctl("Run_All").visible);
  }
  EXPECT_GT(actions, 1000);
}

}  // namespace
}  // namespace temporama
