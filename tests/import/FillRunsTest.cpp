// Folding fills into earlier ones of their colour, and dropping idle ice fills.
#include <gtest/gtest.h>

#include "import/Fidelity.h"
#include "import/FillRuns.h"

namespace temporama::import {
namespace {

RegionEvent Fill(double date, double until, int colour, const std::string& place, const std::string& title = "") {
  RegionEvent e;
  e.date = date;
  e.until = until;
  e.colour = colour;
  e.place = place;
  e.box = "80.00N 180.00W 60S 180E";
  e.title = title;
  return e;
}

// Facts for `n` events at two check dates and two heights, every seed in area
// 0, no area mixed (areas 0 to 3 known), no pixel changed: each case changes
// what it tests.
FillRunFacts PlainFacts(std::size_t n, std::vector<double> dates) {
  FillRunFacts f;
  f.changed.assign(n, 0);
  f.dates = std::move(dates);
  for (std::size_t d = 0; d < f.dates.size(); ++d) {
    f.area.push_back({std::vector<int>(n, 0), std::vector<int>(n, 0)});
    f.mixedArea.push_back({std::vector<char>(4, 0), std::vector<char>(4, 0)});
  }
  return f;
}

TEST(FillRuns, AFoldedRunCoversTheDatesOfItsParts) {
  // Three slices: 100, 200 and 300 (each to the day before the next).
  const double d1 = 199.997, d2 = 299.997;
  std::vector<RegionEvent> events = {Fill(100, d1, 5, "10N 10E"), Fill(200, d2, 5, "10N 11E"),
                                     Fill(300, 399, 5, "10N 12E")};
  FillRunFacts facts = PlainFacts(3, {100, 200, 300});
  MergeFillRuns(events, facts, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].date, 100);
  EXPECT_EQ(events[0].until, 399);  // live wherever one of its parts was
  EXPECT_EQ(events[0].place, "10N 10E");
}

TEST(FillRuns, AHeadTakesOneFillThatLeavesPixelsUnpaintedPerRound) {
  // Pixels the second part leaves for the third to repaint are only counted
  // for the third once the facts are gathered again.
  std::vector<RegionEvent> events = {Fill(100, 199.997, 5, "10N 10E"), Fill(200, 299.997, 5, "10N 11E"),
                                     Fill(300, 399, 5, "10N 12E")};
  FillRunFacts facts = PlainFacts(3, {100, 200, 300});
  facts.changed = {900, 50, 50};
  MergeFillRuns(events, facts, 100);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].until, 299.997);
  EXPECT_EQ(events[1].place, "10N 12E");
}

TEST(FillRuns, AFillStaysWhenFoldingItWouldChangeAMap) {
  const double d1 = 199.997;
  const struct {
    const char* what;
    std::function<void(std::vector<RegionEvent>&, FillRunFacts&)> change;
  } cases[] = {
      {"its step changes pixels in some run", [](auto&, FillRunFacts& f) { f.changed[1] = 1; }},
      {"its seed lies in another area at one height", [](auto&, FillRunFacts& f) { f.area[1][1][1] = 3; }},
      {"another colour is seeded in its area", [](auto&, FillRunFacts& f) { f.mixedArea[1][0][0] = 1; }},
      {"another colour before it", [](std::vector<RegionEvent>& e, auto&) { e[0].colour = 6; }},
      {"a year between the two", [](std::vector<RegionEvent>& e, auto&) { e[0].until = 198.997; }},
      {"the earlier one is titled and ends before it", [](std::vector<RegionEvent>& e, auto&) { e[0].title = "Rome"; }},
  };
  for (const auto& c : cases) {
    std::vector<RegionEvent> events = {Fill(100, d1, 5, "10N 10E"), Fill(200, 299, 5, "10N 11E")};
    FillRunFacts facts = PlainFacts(2, {100, 200});
    c.change(events, facts);
    const double until = events[0].until;
    MergeFillRuns(events, facts, 0);
    EXPECT_EQ(events.size(), 2u) << c.what;
    EXPECT_EQ(events[0].until, until) << c.what;
  }
}

TEST(FillRuns, OnlyTheFillsOfHeldSlicesStay) {
  // Four slices of one colour; the third one's map has no more to lose.
  std::vector<RegionEvent> events = {Fill(100, 199.997, 5, "10N 10E"), Fill(200, 299.997, 5, "10N 11E"),
                                     Fill(300, 399.997, 5, "10N 12E"), Fill(400, 499, 5, "10N 13E")};
  MergeFillRuns(events, PlainFacts(4, {100, 200, 300, 400}), 0,
                [](const RegionEvent& e) { return e.date >= 300 && e.date < 400; });
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].until, 299.997);  // the second folded in, the third not
  EXPECT_EQ(events[1].place, "10N 12E");
  EXPECT_EQ(events[1].until, 499);  // the fourth folded into the third
}

TEST(FillRuns, AnUntitledTwinGoesUnderItsTitledFillWhichKeepsItsLife) {
  std::vector<RegionEvent> events = {Fill(100, 399, 5, "10N 10E", "Rome"), Fill(100, 199.997, 5, "10N 10E")};
  MergeFillRuns(events, PlainFacts(2, {100, 200, 300}), 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].title, "Rome");
  EXPECT_EQ(events[0].until, 399);
}

// A map of black land split by one border along the prime meridian.
struct SplitMap {
  Geography geo;
  PoliticalMap pm;
  SplitMap() {
    pm.tracks.push_back({100, 399, {0, 80}, {0, -60}, false});
    for (double from : {100.0, 200.0}) {
      SliceResult s;
      s.from = from;
      s.until = from + 99.997;
      pm.slices.push_back(std::move(s));
    }
  }
};

TEST(FillRuns, AFoldedFillChangedNoPixelAndEveryRunStartsOnTheSameMap) {
  SplitMap m;
  std::vector<RegionEvent> events = {Fill(100, 199.997, 5, "10N 90W"), Fill(200, 299.997, 5, "20N 60W"),
                                     Fill(200, 299.997, 7, "10N 90E")};
  const std::vector<long> changed = PixelsChangedByFills(m.geo, m.pm, events, -1e7, 480, {}, {});
  EXPECT_GT(changed[0], 10000);
  EXPECT_EQ(changed[1], 0);  // the west is already in its colour
  EXPECT_GT(changed[2], 10000);

  auto firstTick = [&](const std::vector<RegionEvent>& ev, double date) {
    MapRaster r(480);
    RenderPoliticalMap(r, m.geo, m.pm, ev, date);
    return r.MapSurface().ShownPixels();
  };
  const auto before = firstTick(events, 250);
  MergeFillRuns(events, GatherFillRunFacts(m.geo, m.pm, events, {-1e7, 150}, {480}, {480, 1080}), 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].until, 299.997);
  EXPECT_EQ(events[1].colour, 7);
  EXPECT_EQ(firstTick(events, 250), before);
  EXPECT_EQ(FullScriptFidelity(m.geo, m.pm, events, 480).size(), 2u);
}

TEST(FillRuns, AnUntitledFillThatChangesNoPixelOfTheFullScriptIsDropped) {
  // The second fill finds the west in its colour; the titled one changes no
  // pixel either but stays for clicks; the last recolours the west.
  SplitMap m;
  std::vector<RegionEvent> events = {Fill(100, 199.997, 5, "10N 90W"), Fill(150, 199.997, 5, "20N 60W"),
                                     Fill(160, 299.997, 5, "30N 60W", "Rome"), Fill(200, 299.997, 7, "10N 90W")};
  const std::vector<long> before = PixelsChangedByFills(m.geo, m.pm, events, -1e7, 480, {}, {});
  DropIdleFills(m.geo, m.pm, events, {480, 1080});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].place, "10N 90W");
  EXPECT_EQ(events[1].title, "Rome");
  EXPECT_EQ(events[2].colour, 7);
  // What every remaining fill changes is what it changed before.
  const std::vector<long> after = PixelsChangedByFills(m.geo, m.pm, events, -1e7, 480, {}, {});
  EXPECT_EQ(after, (std::vector<long>{before[0], before[2], before[3]}));
}

TEST(IceFills, AFillThatPaintsNothingIsDroppedAtEveryHeight) {
  SplitMap m;
  IceSheets ice;
  const double date = -20000;
  for (const char* place : {"60N 100W", "65N 90W", "65N 90E", "0N 90E"}) {
    RegionEvent e = Fill(date, date, 15, place);
    e.fill = "noclip";
    ice.fills.push_back(e);
  }
  // The border lives from 100 only, so the top third is one area: the first
  // seed whitens it all and the second finds it white; the last lies below
  // the top third, where ice fills are clipped away.
  DropIdleIceFills(m.geo, m.pm, ice, {480, 1080});
  ASSERT_EQ(ice.fills.size(), 1u);
  EXPECT_EQ(ice.fills[0].place, "60N 100W");
}

}  // namespace
}  // namespace temporama::import
