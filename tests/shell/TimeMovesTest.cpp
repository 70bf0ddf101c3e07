// Moves in time during a run: going to a date, stepping back and on, the
// keys, the timeline and the start at a date, each held against what a
// plain play with clicks shows at the same caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "display/Timeline.h"
#include "script/DateText.h"
#include "script/ScriptSeeker.h"
#include "shell/CommandLine.h"
#include "shell/GoToDateWindow.h"
#include "shell/MainMenu.h"
#include "shell/TimeMoves.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

// What a user sees while a caption waits, and where the run stands.
struct Wait {
  double clock = 0;
  int nth = 0;
  std::string title, line, date;
  std::vector<Rgb> map;
  TablesState tables;
  std::string key;
};

std::string KeyLines(Atlas& atlas) {
  std::string lines;
  if (!atlas.forms.Key) return lines;
  for (const Control* c : atlas.forms.Key->InDrawingOrder())
    if (c->visible) lines += c->name + ":" + c->caption + "\n";
  return lines;
}

Wait Look(Atlas& atlas) {
  const PlayerState& p = atlas.state.player;
  return {p.CurrentDate,
          p.CaptionsThisTick,
          atlas.Ctl("Label1", 0).caption,
          atlas.Ctl("Label2", 0).caption,
          atlas.Ctl("Datel").caption,
          atlas.MapSurface().ShownPixels(),
          atlas.state.tables,
          KeyLines(atlas)};
}

void ExpectSame(const Wait& seen, const Wait& played, const std::string& what) {
  EXPECT_EQ(seen.clock, played.clock) << what;
  EXPECT_EQ(seen.nth, played.nth) << what;
  EXPECT_EQ(seen.title, played.title) << what;
  EXPECT_EQ(seen.line, played.line) << what;
  EXPECT_EQ(seen.date, played.date) << what;
  EXPECT_TRUE(seen.map == played.map) << what << ": the map differs";
  EXPECT_TRUE(seen.tables == played.tables) << what << ": the tables differ";
  EXPECT_EQ(seen.key, played.key) << what;
}

// A split island changing hands, events between, two captions on one tick,
// and two eras.
kit::DataSet Fixture() {
  kit::DataSet data;
  test::AddSplitIsland(data);
  data.events = {test::IslandFill(1000, 1100, "West Kingdom", 60, 20),
                 test::IslandFill(1000, 1400, "East Kingdom", -20, 30),
                 test::PlaceEvent(1050, "Battle of the Ford", 10, 0),
                 test::IslandFill(1100, 1200, "Great Empire", 60, 40),
                 test::PlaceEvent(1150, "A treaty", 10, -10),
                 test::PlaceEvent(1150, "A wedding", 5, 40),
                 test::PlaceEvent(1175, "A comet", 20, 30),
                 test::IslandFill(1250, 1997, "", 60, 50),
                 test::PlaceEvent(1300, "The end of the story", 0, 0)};
  for (auto [start, title] : {std::pair{-3600000.75f, "The first humans"}, {1100.0f, "The empire"}}) {
    EraRecord era;
    era.EraDate = "x";
    era.EraTitle = title;
    era.EraValue = start;
    data.eras.push_back(era);
  }
  return data;
}

// An atlas on the fixture whose user records every caption wait and then
// acts: `act` gets the wait's number in the run and may act (true when it
// did); otherwise the map is clicked.
struct UserRun {
  test::TestAtlas t{Fixture(), 480};
  std::vector<Wait> waits;
  std::function<bool(UserRun&, std::size_t)> act;
  bool inWait = false;
  bool waitGoesOn = false;  // an act leaves the wait running (the timeline's play)

  UserRun() {
    t.ui.onYield = [this](test::FakeUi&) {
      PlayerState& p = t.atlas.state.player;
      if (!p.AwaitingClick) {
        inWait = false;
        return;
      }
      // Timed waits follow each other with no yield out of a wait between.
      const bool another =
          !waits.empty() && (waits.back().clock != p.CurrentDate || waits.back().nth != p.CaptionsThisTick ||
                             waits.back().title != t.atlas.Ctl("Label1", 0).caption);
      if (inWait && !(waitGoesOn && another)) return;
      inWait = true;
      waits.push_back(Look(t.atlas));
      if (waits.size() > 200) {  // a run that does not end is a fault
        ADD_FAILURE() << "too many waits";
        StopScript(t.atlas);
        return;
      }
      // A move makes its new wait with no yield between: the wait acted on
      // is over unless the act says it goes on.
      inWait = false;
      if (act && act(*this, waits.size() - 1)) {
        inWait = waitGoesOn;
        return;
      }
      Key("Right");
    };
  }
  Form& Form1() { return t.atlas.Form1(); }
  void Key(const std::string& key) { t.ui.PressKey(Form1(), key); }
  void FullScript() { t.ui.Click(Form1(), "Run_All"); }
};

// The waits of a plain play of the full script, each ended as a click on
// the map ends it.
const std::vector<Wait>& Played() {
  static const std::vector<Wait> waits = [] {
    UserRun run;
    run.act = [](UserRun& r, std::size_t) {
      r.t.ui.ClickAt(r.Form1(), 3, static_cast<int>(r.t.atlas.state.display.MapHeight) - 3);
      return true;
    };
    run.FullScript();
    return run.waits;
  }();
  return waits;
}

// The first wait of the plain play on the tick that first reaches `date`.
std::size_t PlayedAt(double date) {
  const auto& played = Played();
  const auto it = std::find_if(played.begin(), played.end(), [&](const Wait& w) { return w.clock >= date; });
  return static_cast<std::size_t>(it - played.begin());
}

// What a play shows once the tick that first reaches `date` is over: a
// quiet seek on an atlas of its own.
Wait SeekLook(double date) {
  test::TestAtlas t(Fixture(), 480);
  BuildMapForPeriod(t.atlas);
  ScriptSeeker seeker(t.atlas, kFullScriptStart, kScriptEnd);
  EXPECT_TRUE(seeker.Seek(date));
  return Look(t.atlas);
}

// The waits from `first` on are those of a move to `date`: the captions of
// the tick that first reaches it, over the map of the date as a play shows
// it once that tick is over, then every wait of the plain play after that
// tick, to the run's end.
void ExpectMovedTo(const std::vector<Wait>& waits, std::size_t first, double date, const std::string& what) {
  const Wait there = SeekLook(date);
  std::size_t i = first;
  for (const Wait& w : Played()) {
    if (w.clock < there.clock) continue;
    ASSERT_LT(i, waits.size()) << what << ": the run ended early";
    const std::string at = what + ", wait " + std::to_string(i) + " (" + w.title + ")";
    if (w.clock == there.clock) {
      EXPECT_EQ(waits[i].clock, w.clock) << at;
      EXPECT_EQ(waits[i].title, w.title) << at;
      EXPECT_EQ(waits[i].date, there.date) << at;
      EXPECT_TRUE(waits[i].map == there.map) << at << ": the map is not that of the date";
      EXPECT_TRUE(waits[i].tables == there.tables) << at << ": the tables are not those of the date";
    } else {
      ExpectSame(waits[i], w, at);
    }
    ++i;
  }
  EXPECT_EQ(i, waits.size()) << what << ": and on to the end";
}

TEST(TimeMoves, ThePlainPlayHasCaptionsToMoveBetween) {
  std::vector<std::string> titles;
  for (const Wait& w : Played()) titles.push_back(w.title + " " + std::to_string(w.nth));
  EXPECT_EQ(titles, (std::vector<std::string>{"In the beginning .... 0", "West Kingdom 1", "East Kingdom 2",
                                              "Battle of the Ford 1", "Great Empire 1", "A treaty 1", "A wedding 2",
                                              "A comet 1", "The end of the story 1"}));
}

TEST(TimeMoves, GoingToADateShowsWhatAPlayShowsThereAndPlaysOn) {
  // Before every event, on an event's date, between two, on a tick of two
  // captions, after the last, the very start and the very end.
  for (double date : {-2000.0, 1000.0, 1049.5, 1050.0, 1120.0, 1150.0, 1260.0, kFullScriptStart, kScriptEnd}) {
    UserRun run;
    run.act = [&](UserRun& r, std::size_t n) {
      if (n != 0) return false;
      RequestGoToDate(r.t.atlas, date);
      return true;
    };
    run.FullScript();
    ExpectMovedTo(run.waits, 1, date, "go to " + std::to_string(date));
    EXPECT_FALSE(run.t.atlas.state.player.ScriptRunning);
    EXPECT_TRUE(run.t.atlas.Ctl("Run_All").visible) << "back at the menu";
  }
}

TEST(TimeMoves, StepBackShowsThePreviousCaptionAndRightGoesOn) {
  const auto& played = Played();
  const std::size_t comet = PlayedAt(1175);
  // At the comet: back to the treaty, back again to the Great Empire, then
  // on twice: the treaty and the comet again, and on to the end.
  UserRun run;
  const char* const keys[] = {"Left", "Left", "Right", "Right"};
  std::size_t pressed = 0;
  run.act = [&](UserRun& r, std::size_t) {
    if (pressed == 0 && r.waits.back().title != "A comet") return false;
    if (pressed == 4) return false;
    r.Key(keys[pressed++]);
    return true;
  };
  run.FullScript();
  ASSERT_GE(run.waits.size(), comet + 5);
  ExpectSame(run.waits[comet], played[comet], "the comet");
  ExpectSame(run.waits[comet + 1], played[comet - 1], "back: the treaty");
  ExpectSame(run.waits[comet + 2], played[comet - 2], "back again: the Great Empire");
  ExpectSame(run.waits[comet + 3], played[comet - 1], "on: the treaty");
  ExpectSame(run.waits[comet + 4], played[comet], "on: the comet");
  EXPECT_EQ(run.waits.size(), comet + 4 + played.size() - comet) << "and on to the end";
}

TEST(TimeMoves, StepBackBeforeTheFirstCaptionStartsTheRunAgain) {
  UserRun run;
  bool pressed = false;
  run.act = [&](UserRun& r, std::size_t n) {
    if (n != 0 || pressed) return false;
    pressed = true;
    r.Key("Left");
    return true;
  };
  run.FullScript();
  ASSERT_GE(run.waits.size(), 2u);
  ExpectSame(run.waits[1], Played()[0], "the first caption again");
  EXPECT_EQ(run.waits.size(), Played().size() + 1);
}

TEST(TimeMoves, EraAndCenturyKeys) {
  struct Case {
    std::vector<std::string> keys;  // pressed at the wait of 1150's treaty
    std::optional<double> date;     // where the next wait stands; none: the one after the treaty
  };
  const Case cases[] = {
      {{"PgUp"}, 1100},           // back to the second era's start, before the treaty
      {{"PgDown", "Right"}, {}},  // no era further: nothing moves, and Right goes on
      {{"Ctrl+Left"}, 1050},      // a century back
      {{"Ctrl+Right"}, 1250},     // a century on
  };
  const std::size_t treaty = PlayedAt(1150);
  ASSERT_EQ(Played()[treaty].title, "A treaty");
  for (const Case& c : cases) {
    UserRun run;
    bool done = false;
    run.act = [&](UserRun& r, std::size_t) {
      if (done || r.waits.back().title != "A treaty") return false;
      done = true;
      for (const std::string& k : c.keys) r.Key(k);
      return true;
    };
    run.FullScript();
    ASSERT_GT(run.waits.size(), treaty + 1) << c.keys[0];
    if (c.date) {
      ExpectMovedTo(run.waits, treaty + 1, *c.date, c.keys[0]);
      continue;
    }
    for (std::size_t i = treaty + 1; i < Played().size(); ++i) ExpectSame(run.waits[i], Played()[i], c.keys[0]);
    EXPECT_EQ(run.waits.size(), Played().size()) << c.keys[0];
  }
}

TEST(TimeMoves, TheGoToBoxTakesADateAndRefusesWhatIsNotOne) {
  UserRun run;
  int stage = 0;
  run.act = [&](UserRun& r, std::size_t n) {
    if (n != 0 || stage > 0) return false;
    stage = 1;
    r.Key("G");
    EXPECT_TRUE(r.t.atlas.forms.GoToDate && r.t.atlas.forms.GoToDate->visible);
    Form& box = *r.t.atlas.forms.GoToDate;
    for (const char* bad : {"soon", "3000", "4m BC"}) {
      r.t.ui.TypeText(box, "DateText", bad);
      r.t.ui.Click(box, "Go");
      EXPECT_TRUE(r.t.atlas.forms.GoToDate) << bad << ": the box stays";
    }
    r.t.ui.TypeText(box, "DateText", "1150");
    r.t.ui.Click(box, "Go");
    EXPECT_FALSE(r.t.atlas.forms.GoToDate) << "the box closes";
    return true;
  };
  run.FullScript();
  ASSERT_EQ(run.t.ui.messages.size(), 4u);  // three refusals and "That's all folks!"
  EXPECT_NE(run.t.ui.messages[0].find("is not a date"), std::string::npos) << run.t.ui.messages[0];
  EXPECT_NE(run.t.ui.messages[1].find("outside"), std::string::npos) << run.t.ui.messages[1];
  EXPECT_NE(run.t.ui.messages[2].find("outside"), std::string::npos) << run.t.ui.messages[2];
  ASSERT_GE(run.waits.size(), 2u);
  ExpectMovedTo(run.waits, 1, 1150, "after the box");
}

TEST(TimeMoves, EscapeQuitsAndDShowsTheDetail) {
  UserRun run;
  run.act = [&](UserRun& r, std::size_t n) {
    if (n != 1) return false;
    r.Key("Esc");
    return true;
  };
  run.FullScript();
  EXPECT_EQ(run.waits.size(), 2u);
  EXPECT_FALSE(run.t.atlas.state.player.ScriptRunning);
  EXPECT_TRUE(run.t.atlas.Ctl("Run_All").visible);
  EXPECT_FALSE(run.t.atlas.Ctl("Timeline").visible) << "the time controls go with the run";
}

TEST(TimeMoves, TheTimelineMovesTheRunOnAClickAndADrag) {
  for (bool drag : {false, true}) {
    UserRun run;
    double date = 0;
    run.act = [&](UserRun& r, std::size_t n) {
      if (n != 0) return false;
      const Control& line = r.t.atlas.Ctl("Timeline");
      EXPECT_TRUE(line.visible);
      const TimelineScale scale = MainTimelineScale(r.t.atlas);
      const int x = line.left + scale.XOf(1160), y = line.top + line.height / 2;
      date = scale.DateAt(x - line.left);
      if (drag) {
        // Down at the start of the line, then dragged along it: the last
        // place asked for is where the run goes.
        r.t.ui.ClickAt(r.Form1(), line.left + 1, y);
        r.t.ui.DragTo(r.Form1(), x, y);
      } else {
        r.t.ui.ClickAt(r.Form1(), x, y);
      }
      return true;
    };
    run.FullScript();
    const std::string what = drag ? "drag" : "click";
    EXPECT_GT(date, 1150) << what << ": the column of 1160 lies after 1150";
    ExpectMovedTo(run.waits, 1, date, what);
  }
}

TEST(TimeMoves, AnEraRunGoesBackBeforeItsStartAsTheFullScript) {
  UserRun run;
  run.act = [&](UserRun& r, std::size_t n) {
    if (n != 0) return false;
    RequestGoToDate(r.t.atlas, 1050);
    return true;
  };
  EXPECT_TRUE(StartEra(run.t.atlas, 2));
  ExpectMovedTo(run.waits, 1, 1050, "era run to 1050");
}

TEST(TimeMoves, StartAtADateIsTheGoToOfAFullScript) {
  UserRun run;
  run.t.shell.StartAtDate(1120);
  ExpectMovedTo(run.waits, 0, 1120, "start at 1120");
  EXPECT_FALSE(StartEra(run.t.atlas, 3)) << "the list has two eras";
}

TEST(TimeMoves, ThePlayHoldsEachCaptionItsSecondsWithoutAClick) {
  UserRun run;
  std::vector<double> waitStarts;
  run.t.atlas.state.settings.PlaySpeed = 3;
  run.waitGoesOn = true;
  run.act = [&](UserRun& r, std::size_t n) {
    waitStarts.push_back(r.t.ui.Seconds());
    if (n == 0) {
      r.t.ui.Click(r.Form1(), "TimePlay");
      EXPECT_EQ(r.t.atlas.Ctl("TimePlay").caption, "Pause");
      EXPECT_EQ(r.t.atlas.Ctl("TimeSpeed").caption, "8x");
    }
    return true;  // no click: the play moves on by itself
  };
  run.FullScript();
  EXPECT_EQ(run.waits.size(), Played().size());
  for (std::size_t i = 1; i < waitStarts.size(); ++i)
    EXPECT_GE(waitStarts[i] - waitStarts[i - 1], PlaySpeeds()[3] - 1e-9) << i;
  ASSERT_FALSE(run.t.ui.messages.empty());
  EXPECT_EQ(run.t.ui.messages.back(), "That's all folks!");
}

TEST(DateTyping, FormsPeopleWrite) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1453", 1453},
      {" 1453 ", 1453},
      {"1453-05-29", YearValue(1453, 5, 29, false)},
      {"500 BC", YearValue(500, 1, 1, true)},
      {"500bc", YearValue(500, 1, 1, true)},
      {"500 BCE", YearValue(500, 1, 1, true)},
      {"-500", YearValue(500, 1, 1, true)},
      {"800 AD", 800},
      {"800 ce", 800},
      {"3.6m BC", YearValue(3600000, 1, 1, true)},
      {"3.6 million BC", YearValue(3600000, 1, 1, true)},
      {"2000000 BC", YearValue(2000000, 1, 1, true)},
      {"12,000 BC", YearValue(12000, 1, 1, true)},
      {"10k BC", YearValue(10000, 1, 1, true)},
      {"", std::nullopt},
      {"BC", std::nullopt},
      {"0", std::nullopt},
      {"1453-13", std::nullopt},
      {"1453-02-30", std::nullopt},
      {"-500 BC", std::nullopt},
      {"1,2345", std::nullopt},
      {"3.65", std::nullopt},
      {"soon", std::nullopt},
      {"1453-05-29-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDateText(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(CheckScriptDate("3.6m BC").date) << "the script's start as people write it";
  EXPECT_EQ(*CheckScriptDate("3.6m BC").date, kFullScriptStart);
  EXPECT_FALSE(CheckScriptDate("1998").date);
}

TEST(TimelineScale, EachEraHasAnEqualShareAndColumnsAndDatesAgree) {
  const TimelineScale scale({-3600000, -10000, 1000, 1997}, 300);
  EXPECT_EQ(scale.XOf(-3600000), 0);
  EXPECT_EQ(scale.XOf(-10000), 100);
  EXPECT_EQ(scale.XOf(1000), 200);
  EXPECT_EQ(scale.XOf(1997), 299);
  EXPECT_EQ(scale.XOf(-1e9), 0);
  EXPECT_EQ(scale.XOf(5000), 299);
  int last = -1;
  for (int x = 0; x < 300; ++x) {
    const double date = scale.DateAt(x);
    EXPECT_EQ(scale.XOf(date), x) << "column " << x << " date " << date;
    EXPECT_GT(x, last);
    last = x;
  }
}

TEST(CommandLine, DatesErasAndMistakes) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> date;
    std::optional<int> era;
    bool error;
  };
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt, false},
      {{"--date", "1453"}, 1453, std::nullopt, false},
      {{"--date=500 BC"}, YearValue(500, 1, 1, true), std::nullopt, false},
      {{"--date", "-500"}, YearValue(500, 1, 1, true), std::nullopt, false},
      {{"--era", "13"}, std::nullopt, 13, false},
      {{"--era=2"}, std::nullopt, 2, false},
      {{"--date"}, std::nullopt, std::nullopt, true},
      {{"--date", "tomorrow"}, std::nullopt, std::nullopt, true},
      {{"--date", "2500"}, std::nullopt, std::nullopt, true},
      {{"--era", "0"}, std::nullopt, std::nullopt, true},
      {{"--era", "x"}, std::nullopt, std::nullopt, true},
      {{"--date", "1453", "--era", "2"}, 1453, 2, true},
      {{"--colour"}, std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(!line.error.empty(), c.error) << what << ": " << line.error;
    if (c.error) continue;
    EXPECT_EQ(line.date, c.date) << what;
    EXPECT_EQ(line.era, c.era) << what;
  }
}

// The first caption wait of a run on the shipped data started at `date`,
// after the moves `then` makes at it, one per wait.
Wait FirstWaitOnShippedData(double date, std::vector<double> then) {
  test::FakeUi ui(1080);
  Atlas atlas(ui);
  Shell shell(atlas);
  EXPECT_TRUE(shell.StartUp(test::ShippedDataDir()));
  Wait seen;
  bool inWait = false;
  ui.onYield = [&](test::FakeUi&) {
    PlayerState& p = atlas.state.player;
    if (!p.AwaitingClick || inWait) return;
    if (then.empty()) {
      seen = Look(atlas);
      inWait = true;
      StopScript(atlas);
      return;
    }
    RequestGoToDate(atlas, then.front());
    then.erase(then.begin());
  };
  shell.StartAtDate(date);
  return seen;
}

TEST(TimeMovesOnTheShippedData, AMoveShowsWhatAStartAtTheDateShows) {
  if (test::ShippedDataDir().empty()) GTEST_SKIP() << "no shipped data";
  const Wait direct = FirstWaitOnShippedData(1914, {});
  const Wait moved = FirstWaitOnShippedData(1453, {1914});
  ExpectSame(moved, direct, "1453, then 1914");
  const Wait back = FirstWaitOnShippedData(1914, {1453, 1914});
  ExpectSame(back, direct, "1914, 1453, then 1914");
}

}  // namespace
}  // namespace temporama
