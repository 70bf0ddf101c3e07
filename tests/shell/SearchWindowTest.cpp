// The search window in the program: Ctrl+F or the main menu's Search button
// opens it, and every change of its text lists the best matches.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/Dialogs.h"
#include "shell/SearchWindow.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

using Lines = std::vector<std::string>;

// Events, a town and a titled region fill on the square island, dated so
// that the ranking differs from the order of dates.
kit::DataSet AvalonWorld() {
  kit::DataSet data;
  test::AddSplitIsland(data);
  kit::EventEntry town = test::PlaceEvent(900, "Avalon", 15, 40);
  town.record.Category = kCategoryCities;
  kit::EventEntry fill = test::IslandFill(950, 1100, "Kingdom of Avalon", 60, 20);
  kit::EventEntry detail = test::PlaceEvent(1000, "King Arthur", 15, 30);
  detail.details = {"He rules from Avalon."};
  data.events = {test::PlaceEvent(800, "Avalonian kings", 15, 50),
                 town,
                 fill,
                 detail,
                 test::PlaceEvent(1050, "Siege of Avalon", 15, 20),
                 test::PlaceEvent(1060, "Z\xFCrich", 15, 10)};
  return data;
}

const Lines kAvalonLines = {"900 AD\ttown\tAvalon", "950 AD\tpolity\tKingdom of Avalon",
                            "Jan 1050\tevent\tSiege of Avalon", "800 AD\tevent\tAvalonian kings",
                            "Jan 1000\tevent\tKing Arthur"};

TEST(SearchWindow, OpensFromTheMenuOrCtrlFAndListsMatchesAsTheUserTypes) {
  test::TestAtlas t(AvalonWorld(), 480);
  ASSERT_TRUE(t.started);
  Form& form1 = t.atlas.Form1();
  EXPECT_FALSE(t.atlas.forms.Search);
  EXPECT_TRUE(t.atlas.Ctl("SearchButton").visible);

  t.ui.PressKey(form1, "F");  // F alone is not the shortcut
  EXPECT_FALSE(t.atlas.forms.Search);
  // Nor does a dialog, which keeps the keyboard until it closes, open it.
  t.ui.onYield = [&](test::FakeUi& ui) {
    ui.PressKey(*t.atlas.forms.Options, "Ctrl+F");
    ui.Click(*t.atlas.forms.Options, "Command1");
  };
  t.ui.Click(form1, "Optionbutton");
  t.ui.onYield = nullptr;
  EXPECT_FALSE(t.atlas.forms.Options && t.atlas.forms.Options->visible);
  EXPECT_FALSE(t.atlas.forms.Search);
  t.ui.PressKey(form1, "Ctrl+F");
  ASSERT_TRUE(t.atlas.forms.Search);
  Form& window = *t.atlas.forms.Search;
  EXPECT_TRUE(window.visible);
  EXPECT_TRUE(window.takesKeyboard);
  EXPECT_TRUE(window.Get("Results").items.empty());

  // Letter by letter: the list follows the text.
  const struct {
    const char* text;
    Lines lines;
    const char* found;
  } typing[] = {
      // Every title starts a word with "av": by date.
      {"Av",
       {"800 AD\tevent\tAvalonian kings", "900 AD\ttown\tAvalon", "950 AD\tpolity\tKingdom of Avalon",
        "Jan 1050\tevent\tSiege of Avalon", "Jan 1000\tevent\tKing Arthur"},
       "5 found."},
      {"Avalon", kAvalonLines, "5 found."},
      {"Avalon ",
       {"900 AD\ttown\tAvalon", "950 AD\tpolity\tKingdom of Avalon", "Jan 1050\tevent\tSiege of Avalon",
        "Jan 1000\tevent\tKing Arthur"},
       "4 found."},  // a finished word: no longer a start
      {"Avalon s", {"Jan 1050\tevent\tSiege of Avalon"}, "One found."},
      {"Avalon sx", {}, "Nothing found."},
      {"zurich", {"Jan 1060\tevent\tZ\xC3\xBCrich"}, "One found."},  // titles shown in UTF-8
      {"AVALN ",
       {"900 AD\ttown\tAvalon", "950 AD\tpolity\tKingdom of Avalon", "Jan 1050\tevent\tSiege of Avalon",
        "Jan 1000\tevent\tKing Arthur"},
       "4 found."},  // misspelt
      {"", {}, "Type a name or a word of an event, a state or a town."},
  };
  for (const auto& step : typing) {
    t.ui.TypeText(window, "Ask", step.text);
    EXPECT_EQ(window.Get("Results").items, step.lines) << step.text;
    EXPECT_EQ(window.Get("Results").selected, -1) << step.text;
    EXPECT_EQ(window.Get("Found").caption, step.found) << step.text;
    EXPECT_EQ(t.atlas.forms.SearchResults.size(), step.lines.size()) << step.text;
  }

  // A line gives its result.
  t.ui.TypeText(window, "Ask", "avalon");
  Control& list = window.Get("Results");
  list.selected = 1;
  const SearchResult* chosen = SearchWindowClicked(t.atlas, list);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (SearchResult{950, SearchKind::Polity, "Kingdom of Avalon", 3}));
  list.selected = 7;  // past the list
  EXPECT_FALSE(SearchWindowClicked(t.atlas, list));

  // Close hides it; the menu button shows it again as it was.
  t.ui.Click(window, "Close");
  EXPECT_FALSE(window.visible);
  t.ui.Click(form1, "SearchButton");
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.Get("Ask").caption, "avalon");
  EXPECT_EQ(window.Get("Results").items, kAvalonLines);
  t.ui.Close(window);  // the window's close box
  EXPECT_FALSE(window.visible);
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(SearchWindow, SearchesDuringARunWithoutDisturbingIt) {
  test::TestAtlas t(AvalonWorld(), 480);
  ASSERT_TRUE(t.started);
  Form& form1 = t.atlas.Form1();
  bool searched = false;
  t.ClickThroughCaptions([&](test::TestAtlas& a) {
    if (searched || a.atlas.state.player.CurrentDate < 1000) return false;
    searched = true;
    EXPECT_FALSE(a.atlas.Ctl("SearchButton").visible);  // the menu is hidden during a run
    const std::vector<Rgb> map = a.atlas.MapSurface().ShownPixels();
    const TablesState tables = a.atlas.state.tables;
    const PlayerState& p = a.atlas.state.player;
    const double clock = p.CurrentDate;
    const int record = p.EventRecordNo;
    const std::string caption = a.atlas.Ctl("Label1", 0).caption;

    a.ui.PressKey(form1, "Ctrl+F");
    EXPECT_TRUE(a.atlas.forms.Search && a.atlas.forms.Search->visible);
    a.ui.TypeText(*a.atlas.forms.Search, "Ask", "avalon");
    EXPECT_EQ(a.atlas.forms.Search->Get("Results").items, kAvalonLines);

    EXPECT_TRUE(a.atlas.MapSurface().ShownPixels() == map);
    EXPECT_TRUE(a.atlas.state.tables == tables);
    EXPECT_EQ(p.CurrentDate, clock);
    EXPECT_EQ(p.EventRecordNo, record);
    EXPECT_EQ(a.atlas.Ctl("Label1", 0).caption, caption);
    EXPECT_TRUE(p.AwaitingClick);
    return false;
  });
  t.ui.Click(form1, "Run_All");
  EXPECT_TRUE(searched);
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(t.ui.messages == std::vector<std::string>{"That's all folks!"});
  // The window outlives the run, with its list.
  ASSERT_TRUE(t.atlas.forms.Search);
  EXPECT_TRUE(t.atlas.forms.Search->visible);
  EXPECT_EQ(t.atlas.forms.Search->Get("Results").items, kAvalonLines);
  EXPECT_TRUE(t.atlas.Ctl("SearchButton").visible);
}

// Two captions on one tick: a result chosen from the list goes to its date
// and shows its own caption first, during a run or from the menu.
kit::DataSet TwoOnATick() {
  kit::DataSet data = AvalonWorld();
  data.events.push_back(test::PlaceEvent(1150, "A treaty", 10, -10));
  data.events.push_back(test::PlaceEvent(1150, "A wedding", 5, 40));
  data.events.push_back(test::PlaceEvent(1300, "The end of the story", 0, 0));
  return data;
}
constexpr int kTreaty = 7, kWedding = 8;

// Every caption wait of a run: its clock, the tick before and the event
// captioned. `act` may act on a wait (true when it did); otherwise the map
// is clicked.
struct Waits {
  struct Seen {
    double clock, previous;
    int record;
  };
  std::vector<Seen> seen;
  void Watch(test::TestAtlas& t, std::function<bool(test::TestAtlas&)> act) {
    t.ui.onYield = [this, &t, act](test::FakeUi& ui) {
      const PlayerState& p = t.atlas.state.player;
      if (!p.AwaitingClick) return;
      seen.push_back({p.CurrentDate, p.PreviousClock, p.CaptionedRecord});
      if (seen.size() > 100) {
        ADD_FAILURE() << "a run that does not end";
        ui.Click(t.atlas.Form1(), "StopButton");
        return;
      }
      if (act && act(t)) return;
      ui.ClickAt(t.atlas.Form1(), 3, static_cast<int>(t.atlas.state.display.MapHeight) - 3);
    };
  }
  // The events captioned from wait `first` on.
  std::vector<int> RecordsFrom(std::size_t first) const {
    std::vector<int> records;
    for (std::size_t i = first; i < seen.size(); ++i) records.push_back(seen[i].record);
    return records;
  }
};

TEST(SearchWindow, AChosenResultGoesToItsDateAndShowsItsCaptionFirst) {
  test::TestAtlas t(TwoOnATick(), 480);
  ASSERT_TRUE(t.started);
  Form& form1 = t.atlas.Form1();
  Waits waits;
  std::size_t chosenAt = 0;
  waits.Watch(t, [&](test::TestAtlas& a) {
    if (chosenAt != 0 || a.atlas.state.player.CurrentDate < 900) return false;
    chosenAt = waits.seen.size();
    a.ui.PressKey(form1, "Ctrl+F");
    Form& window = *a.atlas.forms.Search;
    a.ui.TypeText(window, "Ask", "wedding");
    window.Get("Results").selected = 0;
    a.ui.Click(window, "Results");
    EXPECT_FALSE(window.visible);  // out of the caption's way
    return true;
  });
  t.ui.Click(form1, "Run_All");
  ASSERT_GT(chosenAt, 0u);
  ASSERT_GT(waits.seen.size(), chosenAt + 1);
  // The first wait after the move is the wedding's, on the tick that first
  // reaches 1150; the treaty of the same tick follows, then the rest.
  const Waits::Seen& first = waits.seen[chosenAt];
  EXPECT_EQ(first.record, kWedding);
  EXPECT_GE(first.clock, 1150);
  EXPECT_LT(first.previous, 1150);
  EXPECT_EQ(waits.seen[chosenAt + 1].record, kTreaty);
  EXPECT_EQ(waits.seen[chosenAt + 1].clock, first.clock);
  EXPECT_EQ(waits.seen.back().record, 9);  // the end of the story
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
}

TEST(SearchWindow, EnterFromTheMenuStartsTheFullScriptAtTheResult) {
  test::TestAtlas t(TwoOnATick(), 480);
  ASSERT_TRUE(t.started);
  Form& form1 = t.atlas.Form1();
  t.ui.PressKey(form1, "Ctrl+F");
  Form& window = *t.atlas.forms.Search;
  EXPECT_FALSE(window.Get("Go").enabled);  // nothing to go to yet
  t.ui.TypeText(window, "Ask", "a wedd");
  ASSERT_EQ(window.Get("Results").items, (Lines{"Jan 1150\tevent\tA wedding"}));
  EXPECT_TRUE(window.Get("Go").enabled);
  EXPECT_TRUE(window.Get("Go").defaultButton);
  Waits waits;
  waits.Watch(t, nullptr);
  t.ui.Click(window, "Go");  // Enter: no line chosen, the first
  ASSERT_GE(waits.seen.size(), 3u);
  EXPECT_EQ(waits.seen[0].record, kWedding);
  EXPECT_GE(waits.seen[0].clock, 1150);
  EXPECT_LT(waits.seen[0].previous, 1150);
  EXPECT_EQ(waits.seen[1].record, kTreaty);
  EXPECT_EQ(waits.RecordsFrom(2), (std::vector<int>{9}));
  EXPECT_FALSE(t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(t.atlas.Ctl("SearchButton").visible);  // back at the menu
}

}  // namespace
}  // namespace temporama
