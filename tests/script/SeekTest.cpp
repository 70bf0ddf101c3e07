#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/HeadlessPlay.h"
#include "script/ScriptPlayer.h"
#include "script/ScriptSeeker.h"
#include "shell/MainMenu.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

// What a user sees and what the player will go on from: the map's pixels,
// the controls of the main window and of the Key, the tables and the
// player's place in the script.
struct Seen {
  std::vector<Rgb> pixels;
  std::string controls;
  TablesState tables;
  std::string player;
};

std::string Describe(const Form& form) {
  std::ostringstream out;
  for (const Control* c : form.InDrawingOrder()) {
    out << c->name << '(' << c->index << ") " << c->visible << ' ' << c->left << ',' << c->top << ' ' << c->width << 'x'
        << c->height << " '" << c->caption << "'";
    if (c->pixels)
      out << " pixels "
          << std::hash<std::string>{}(std::string(reinterpret_cast<const char*>(c->pixels->ShownPixels().data()),
                                                  c->pixels->ShownPixels().size() * sizeof(Rgb)));
    out << '\n';
  }
  return out.str();
}

Seen Look(Atlas& atlas) {
  const PlayerState& p = atlas.state.player;
  std::ostringstream player;
  player.precision(17);
  player << p.CurrentDate << ' ' << p.TimeStep << ' ' << p.EventRecordNo << ' ' << p.TrackRecordNo << ' '
         << p.ChainLimit << ' ' << p.NextEventGap << ' ' << p.HeadingShown << ' ' << p.CaptionedRecord << ' '
         << p.ScriptRunning << ' ' << p.CurTrack.FromDate << ' ' << p.CurEvent.EventDate;
  std::string controls = Describe(atlas.Form1());
  if (atlas.forms.Key) controls += "Key\n" + Describe(*atlas.forms.Key);
  return {atlas.MapSurface().ShownPixels(), controls, atlas.state.tables, player.str()};
}

void ExpectSame(const Seen& seek, const Seen& play, const std::string& what) {
  EXPECT_EQ(seek.player, play.player) << what;
  EXPECT_TRUE(seek.tables == play.tables) << what << ": the tables differ";
  EXPECT_EQ(seek.controls, play.controls) << what;
  ASSERT_EQ(seek.pixels.size(), play.pixels.size()) << what;
  const auto diff = std::mismatch(seek.pixels.begin(), seek.pixels.end(), play.pixels.begin());
  EXPECT_TRUE(diff.first == seek.pixels.end())
      << what << ": the maps differ first at pixel " << (diff.first - seek.pixels.begin());
}

bool AnimationInFlight(const Atlas& atlas) {
  const double now = atlas.state.player.CurrentDate;
  for (const AnimRow& row : atlas.state.tables.AnimTable)
    if (row.state >= 3 && row.startDate < now && now < row.endDate) return true;
  return false;
}

// A seek, from snapshots or from the start of the run, leaves the atlas
// exactly as a normal play of the full script (every caption waited for and
// answered) is when its clock first reaches the date: at fixed dates from
// deep prehistory to past the end, at every era's start, and at ticks where
// an animation is on its way. A run taken up after a seek ends as the
// normal play does.
TEST(ScriptSeeker, SeekGivesWhatAPlayFromTheStartShows) {
  const std::string dir = test::ShippedDataDir();
  if (dir.empty()) GTEST_SKIP() << "no shipped data set";
  const int height = 480;

  std::vector<double> dates = {-3600000.997, -3600000, -2000000, -500000, -40000, -9000, -7999.5, -3000,
                               -1000.25,     -1,       1,        476,     1066,   1279,  1492.75, 1815.46,
                               1900,         1939.67,  1945,     1993.5,  1997,   2500};
  kit::HeadlessAtlas play(dir, height);
  Atlas& reference = play.GetAtlas();
  const Control& eraTitles = reference.Ctl("StartsTitle");
  ASSERT_FALSE(eraTitles.items.empty());
  for (std::size_t e = 1; e <= eraTitles.items.size() && e < reference.state.form1.EraStart.size(); ++e)
    dates.push_back(reference.state.form1.EraStart[e]);
  std::sort(dates.begin(), dates.end());

  // The normal play, looked at after the events of each tick that first
  // reaches a date; also at the first tick with an animation on its way
  // after each of a few dates.
  std::map<double, Seen> seen;
  std::vector<double> animationAfter = {-5000, 0, 1000, 1500, 1800, 1900}, animationDates;
  std::size_t next = 0;
  double previousClock = -1e300;
  reference.observers.tickPlayed = [&] {
    const double now = reference.state.player.CurrentDate;
    bool look = false;
    while (next < dates.size() && dates[next] <= now) {
      look = look || dates[next] > previousClock;
      ++next;
    }
    // Dates past the end are reached by the last tick.
    if (now >= reference.state.player.EndDate) look = true;
    if (!animationAfter.empty() && animationAfter.front() <= now && AnimationInFlight(reference)) {
      animationAfter.erase(animationAfter.begin());
      animationDates.push_back(now);
      look = true;
    }
    if (look) seen[now] = Look(reference);
    previousClock = now;
  };
  const kit::PlayReport full = play.Play(kFullScriptStart, 1e9);
  ASSERT_TRUE(full.started);
  EXPECT_TRUE(animationAfter.empty()) << "too few animations in the data to test";
  const double lastClock = reference.state.player.CurrentDate;
  dates.insert(dates.end(), animationDates.begin(), animationDates.end());

  // The tick a date is first reached at, as the play found it.
  auto tickOf = [&](double date) {
    const auto it = seen.lower_bound(std::min(date, lastClock));
    return it == seen.end() ? std::prev(it) : it;
  };

  kit::HeadlessAtlas seeking(dir, height);
  Atlas& atlas = seeking.GetAtlas();
  // A cold seek plays from the start of the run.
  seeking.Seek(kFullScriptStart, 1279);
  ExpectSame(Look(atlas), tickOf(1279)->second, "cold seek to 1279");
  ScriptSeeker& seeker = *seeking.Seeker();
  seeker.TakeSnapshots();
  ASSERT_GT(seeker.SnapshotCount(), 20u);

  // Backwards and forwards over the table, from the snapshots.
  std::vector<double> order = dates;
  for (std::size_t i = 0; i + 1 < order.size(); i += 2) std::swap(order[i], order[order.size() - 1 - i]);
  for (double date : order) {
    ASSERT_TRUE(seeker.Seek(date)) << date;
    const auto tick = tickOf(date);
    ExpectSame(Look(atlas), tick->second,
               "seek to " + std::to_string(date) + " (tick " + std::to_string(tick->first) + ")");
  }

  // Taken up after a seek, the run plays on to the same end.
  ASSERT_TRUE(seeker.Seek(1700));
  ContinueScript(atlas);
  EXPECT_EQ(atlas.state.player.CurrentDate, lastClock);
  EXPECT_FALSE(atlas.state.player.ScriptRunning);
  ExpectSame(Look(atlas), Look(reference), "the end after a seek to 1700");
}

}  // namespace
}  // namespace temporama
