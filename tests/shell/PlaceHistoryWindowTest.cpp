// The history of a place in the program: a right-click on the map, or the
// H key at the pointer, lists who held the place, as `where --history` does.
#include <gtest/gtest.h>

#include <sstream>

#include "kit/RenderArgs.h"
#include "kit/Verbs.h"
#include "shell/PlaceHistoryWindow.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

struct Change {
  float date;
  std::string who;
};

// What `where --history` prints for the place, as (date, title) pairs.
std::vector<Change> WhereHistory(const std::string& dir, const std::string& at) {
  ::testing::internal::CaptureStdout();
  const int code = kit::RunWhere({dir, "--at", at, "--history", "--height", "480"});
  std::istringstream lines(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(code, 0);
  std::vector<Change> changes;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string date, who;
    std::getline(fields, date, '\t');
    std::getline(fields, who, '\t');
    changes.push_back({static_cast<float>(*kit::ParseCommandLineDate(date)), who == "-" ? "(no region)" : who});
  }
  return changes;
}

// The window lists `expected`, with the line of the holder at the run's
// date selected.
void ExpectWindowLists(Atlas& atlas, const std::vector<Change>& expected, int current, const std::string& what) {
  ASSERT_TRUE(atlas.forms.PlaceHistory) << what;
  const Form& window = *atlas.forms.PlaceHistory;
  EXPECT_TRUE(window.visible) << what;
  const auto& items = window.Get("Changes").items;
  const auto& dates = atlas.forms.PlaceHistoryDates;
  ASSERT_EQ(items.size(), expected.size()) << what;
  ASSERT_EQ(dates.size(), expected.size()) << what;
  EXPECT_EQ(window.Get("Changes").selected, current) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(static_cast<float>(dates[i]), expected[i].date) << what << " line " << i;
    const std::string& item = items[i];
    EXPECT_EQ(item.substr(item.size() - expected[i].who.size()), expected[i].who) << what << " line " << i;
  }
}

TEST(PlaceHistoryWindow, ListsWhatWhereListsAndLeavesTheRunAsItWas) {
  kit::DataSet data;
  test::AddSplitIsland(data);
  data.events = test::ChangingHands();
  test::TestAtlas t(data, 480);
  ASSERT_TRUE(t.started);
  const std::vector<Change> west = WhereHistory(t.dir.Path(), "15 -60");
  const std::vector<Change> east = WhereHistory(t.dir.Path(), "15 20");
  ASSERT_EQ(west.size(), 3u);  // two holders, then nobody
  ASSERT_EQ(east.size(), 2u);
  const auto westPixel = PlacePixel(t.atlas, 15, 60), eastPixel = PlacePixel(t.atlas, 15, -20);
  ASSERT_TRUE(westPixel && eastPixel);

  Form& form1 = t.atlas.Form1();
  bool asked = false;
  t.ClickThroughCaptions([&](test::TestAtlas& a) {
    if (asked || a.atlas.state.player.CurrentDate < 1100) return false;
    asked = true;
    const std::vector<Rgb> map = a.atlas.MapSurface().ShownPixels();
    const TablesState tables = a.atlas.state.tables;
    const double clock = a.atlas.state.player.CurrentDate;
    const std::string caption = a.atlas.Ctl("Label1", 0).caption;

    a.ui.RightClickAt(form1, westPixel->x, westPixel->y);
    ExpectWindowLists(a.atlas, west, 1, "right-click on the west");  // at 1100: the Great Empire
    // The centre of the pixel, within half a pixel (0.28 degrees at 480 lines) of 15 N 60 W.
    EXPECT_EQ(a.atlas.forms.PlaceHistory->Get("Place").caption,
              "Who held 14.9N 60.1W: click a line to go to its date.");

    a.ui.MoveTo(form1, eastPixel->x, eastPixel->y);
    a.ui.PressKey(form1, "H");
    ExpectWindowLists(a.atlas, east, 0, "H over the east");

    // The run goes on from where it was.
    EXPECT_TRUE(a.atlas.MapSurface().ShownPixels() == map);
    EXPECT_TRUE(a.atlas.state.tables == tables);
    EXPECT_EQ(a.atlas.state.player.CurrentDate, clock);
    EXPECT_EQ(a.atlas.Ctl("Label1", 0).caption, caption);
    EXPECT_TRUE(a.atlas.state.player.AwaitingClick);

    // A line gives its date; Close hides the window.
    Form& window = *a.atlas.forms.PlaceHistory;
    Control& list = window.Get("Changes");
    list.selected = 1;
    EXPECT_EQ(PlaceHistoryClicked(a.atlas, list), std::optional<double>(a.atlas.forms.PlaceHistoryDates[1]));
    a.ui.Click(window, "Close");
    EXPECT_FALSE(window.visible);
    return false;
  });
  t.ui.Click(form1, "Run_All");
  EXPECT_TRUE(asked);
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_FALSE(t.atlas.forms.PlaceHistory);  // the end of the run closes it
  EXPECT_TRUE(t.ui.messages == std::vector<std::string>{"That's all folks!"});
}

TEST(PlaceHistoryWindow, OnlyWhileARunShowsTheMap) {
  kit::DataSet data;
  test::AddSplitIsland(data);
  data.events = test::ChangingHands();
  test::TestAtlas t(data, 480);
  t.ui.RightClickAt(t.atlas.Form1(), 100, 100);
  t.ui.PressKey(t.atlas.Form1(), "H");
  EXPECT_FALSE(t.atlas.forms.PlaceHistory);
}

}  // namespace
}  // namespace temporama
