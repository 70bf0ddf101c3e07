// Name changes between map years: the records that show a polity's name
// split at the polity table's dates.
#include "import/NameChanges.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "kit/Dates.h"

namespace temporama::import {
namespace {

constexpr const char* kHeader = "source_name\tfrom\tuntil\tname\tshort\tnote\treference\n";

double Date(const char* text) { return *kit::ParseDate(text); }

RegionEvent Record(const char* kind, double date, double until, int polity, const std::string& title,
                   const std::string& place, int colour = 26) {
  RegionEvent e;
  e.kind = kind;
  e.date = date;
  e.until = until;
  e.polity = polity;
  e.title = title;
  e.place = place;
  if (e.kind == "place") {
    e.colour = colour;
    e.box = place + " 10N 150E";
    e.level = title.empty() ? 1 : 5;
  } else if (e.kind == "key") {
    e.colour = colour;
  }
  return e;
}

// One polity on two maps (1279 and 1400) with its titled fill, a later
// untitled fill, a label and a Key line; the table renames it in 1368.
struct Script {
  PoliticalMap pm;
  std::vector<RegionEvent> events;
  int id = 0;
  Script() {
    id = pm.registry.Id("Great Khanate");
    const double end = Date("1491-12-31");
    events = {Record("place", Date("1279"), end, id, "Yuan Empire", "35.00N 110.00E"),
              Record("key", Date("1279"), end, id, "Yuan", ""),
              Record("label", Date("1279"), end, id, "Yuan Empire", "R8 C60"),
              Record("place", Date("1400"), end, id, "", "30.00N 115.00E"),
              Record("place", Date("1400"), end, 0, "", "50.00N 100.00E", 0)};
  }
};

const PolityTable kMing = PolityTable::Parse(std::string(kHeader) +
                                                 "Great Khanate\t\t1368-01-23\tYuan Empire\tYuan\t\t\n"
                                                 "Great Khanate\t1368-01-23\t\tMing Empire\tMing\t\t\n",
                                             "p.tsv");

FillPixelCounter PaintsAt(std::set<std::string> places) {
  return [places](const std::vector<RegionEvent>& played) {
    std::vector<long> pixels;
    for (const RegionEvent& e : played) pixels.push_back(e.kind == "place" && places.count(e.place) ? 1000 : 0);
    return pixels;
  };
}

const RegionEvent* Find(const std::vector<RegionEvent>& events, const std::string& kind, const std::string& title) {
  for (const RegionEvent& e : events)
    if (e.kind == kind && e.title == title) return &e;
  return nullptr;
}

TEST(NameChanges, TitleLabelAndKeyLineTakeTheNewNameOnItsDate) {
  Script s;
  const std::string log = ApplyNameChanges(s.pm, kMing, s.events, PaintsAt({}));
  const double change = Date("1368-01-23"), dayBefore = Date("1368-01-22");
  ASSERT_EQ(s.events.size(), 8u) << log;
  for (const char* kind : {"place", "label"}) {
    const RegionEvent* yuan = Find(s.events, kind, "Yuan Empire");
    const RegionEvent* ming = Find(s.events, kind, "Ming Empire");
    ASSERT_TRUE(yuan && ming) << kind;
    EXPECT_EQ(yuan->until, dayBefore) << kind;
    EXPECT_EQ(ming->date, change) << kind;
    EXPECT_EQ(ming->until, Date("1491-12-31")) << kind;
  }
  EXPECT_EQ(Find(s.events, "key", "Yuan")->until, dayBefore);
  EXPECT_EQ(Find(s.events, "key", "Ming")->date, change);
  // The label keeps its middle: "Yuan Empire" and "Ming Empire" are as long.
  EXPECT_EQ(Find(s.events, "label", "Ming Empire")->place, "R8 C60");
  // The new title is seeded where the polity's fills live at the date: only
  // the 1279 fill is live in 1368.
  const RegionEvent& ming = *Find(s.events, "place", "Ming Empire");
  EXPECT_EQ(ming.place, "35.00N 110.00E");
  EXPECT_EQ(ming.text1, "Ming Empire from 1368.");
  EXPECT_EQ(ming.level, 5);
  // Sorted by date, the untitled fills untouched.
  for (std::size_t k = 1; k < s.events.size(); ++k) EXPECT_LE(s.events[k - 1].date, s.events[k].date);
  EXPECT_EQ(Find(s.events, "place", "")->until, Date("1491-12-31"));
  EXPECT_NE(log.find("split 1 titled fills (0 of them left out"), std::string::npos) << log;
}

TEST(NameChanges, ANewTitleStandsOnThePolitysLargestPieceOfTheMapThen) {
  Script s;
  SliceResult map1279;
  map1279.from = Date("1279");
  map1279.until = Date("1399-12-31");
  for (const auto& [cells, lon, lat] : {std::tuple{50L, 120.0, 30.0}, std::tuple{900L, 105.0, 40.0}}) {
    Piece p;
    p.polity = s.id;
    p.cells = cells;
    p.inner = {lon, lat};
    p.west = lon - 10;
    p.east = lon + 10;
    p.north = lat + 5;
    p.south = lat - 5;
    map1279.pieces.push_back(p);
  }
  s.pm.slices.push_back(map1279);
  ApplyNameChanges(s.pm, kMing, s.events, PaintsAt({}));
  const RegionEvent* ming = Find(s.events, "place", "Ming Empire");
  ASSERT_NE(ming, nullptr);
  EXPECT_EQ(ming->place, "40.00N 105.00E");
  EXPECT_EQ(ming->box, PieceBox(map1279.pieces[1]));
}

TEST(NameChanges, EndsShortNamesAndLabelPlaces) {
  const struct Case {
    const char* row;
    std::size_t records;  // after the changes
    std::string label;    // the label shown from 1368: title and place
    std::string key;      // the Key line shown from 1368
  } cases[] = {
      // An end: the three records stop the day before, nothing is added.
      {"Great Khanate\t1368-01-23\t\t\t\t\t\n", 5, "", ""},
      // The short name stays: the Key line is not split.
      {"Great Khanate\t1368-01-23\t\tGreat Yuan\tYuan\t\t\n", 7, "Great Yuan R8 C60", "Yuan"},
      // A long name labels by the short one; the label keeps its middle.
      {"Great Khanate\t1368-01-23\t\tMing Empire of the South\tMing\t\t\n", 8, "Ming R8 C63", "Ming"},
      // Where the short name too is longer, the shorter of the two, its first letter moved west.
      {"Great Khanate\t1368-01-23\t\tMing Empire (Daming)\tMing dynasty rule\t\t\n", 8, "Ming dynasty rule R8 C57",
       "Ming dynasty rule"},
  };
  const double after = Date("1368-01-23");
  for (const Case& c : cases) {
    Script s;
    const std::string rows = std::string("Great Khanate\t\t1368-01-23\tYuan Empire\tYuan\t\t\n") + c.row;
    ApplyNameChanges(s.pm, PolityTable::Parse(std::string(kHeader) + rows, "p.tsv"), s.events, PaintsAt({}));
    EXPECT_EQ(s.events.size(), c.records) << c.row;
    std::string label, key;
    for (const RegionEvent& e : s.events) {
      if (e.date > after || after > e.until) continue;
      if (e.kind == "label") label = e.title + " " + e.place;
      if (e.kind == "key") key = e.title;
    }
    EXPECT_EQ(label, c.label) << c.row;
    EXPECT_EQ(key, c.key) << c.row;
  }
}

TEST(NameChanges, ALabelOrKeyLineWrittenWithAnOlderNameTakesTheNameOfItsDate) {
  // The 1400 map's label and Key line took the text of the Key line carried
  // from 1279, though Ming rule began in 1368.
  Script s;
  s.events.push_back(Record("label", Date("1400"), Date("1491-12-31"), s.id, "Yuan", "R6 C64"));
  s.events.push_back(Record("key", Date("1400"), Date("1491-12-31"), s.id, "Yuan", ""));
  const std::string log = ApplyNameChanges(s.pm, kMing, s.events, PaintsAt({}));
  std::set<std::string> texts;
  for (const RegionEvent& e : s.events)
    if (e.date == Date("1400") && (e.kind == "label" || e.kind == "key"))
      texts.insert(e.kind + " " + e.title + " " + e.place);
  EXPECT_EQ(texts, (std::set<std::string>{"label Ming R6 C64", "key Ming "}));
  EXPECT_NE(log.find("2 labels and Key lines written with an older name renamed"), std::string::npos) << log;
}

TEST(NameChanges, ARecordCutByAChangeEndsOnTheCalendarDayBefore) {
  const struct {
    const char* change;
    const char* dayBefore;
  } cases[] = {{"1368-01-23", "1368-01-22"},  {"1831-03-01", "1831-02-29"}, {"1812-10-01", "1812-09-30"},
               {"1900", "1899-12-31"},        {"500 BC", "501-12-31 BC"},   {"1", "1-12-31 BC"},
               {"44-03-15 BC", "44-03-14 BC"}};
  for (const auto& c : cases) {
    PoliticalMap pm;
    std::vector<RegionEvent> events = {Record("key", Date("600 BC"), Date("1999"), pm.registry.Id("Rome"), "Rome", "")};
    const PolityTable table =
        PolityTable::Parse(std::string(kHeader) + "Rome\t" + c.change + "\t\tNew Rome\t\t\t\n", "p.tsv");
    ApplyNameChanges(pm, table, events, PaintsAt({}));
    ASSERT_EQ(events.size(), 2u) << c.change;
    EXPECT_EQ(kit::FormatDate(static_cast<float>(events[0].until)), c.dayBefore) << c.change;
    EXPECT_EQ(events[1].date, Date(c.change));
  }
}

TEST(NameChanges, ATitleThatWouldPaintTakesAnotherSeedOrIsLeftOut) {
  // The 1279 seed paints in 1368, so the title moves to the 1400 fill for
  // a change in 1450, where both are live.
  const PolityTable late =
      PolityTable::Parse(std::string(kHeader) + "Great Khanate\t1450\t\tMing Empire\tMing\t\t\n", "p.tsv");
  Script moved;
  ApplyNameChanges(moved.pm, late, moved.events, PaintsAt({"35.00N 110.00E"}));
  ASSERT_NE(Find(moved.events, "place", "Ming Empire"), nullptr);
  EXPECT_EQ(Find(moved.events, "place", "Ming Empire")->place, "30.00N 115.00E");
  EXPECT_EQ(Find(moved.events, "place", "Ming Empire")->box, "30.00N 115.00E 10N 150E");

  // Where every seed would paint, the old title stays to the end; the
  // label and the Key line still change.
  Script left;
  const std::string log = ApplyNameChanges(left.pm, late, left.events, PaintsAt({"35.00N 110.00E", "30.00N 115.00E"}));
  EXPECT_EQ(Find(left.events, "place", "Ming Empire"), nullptr);
  EXPECT_EQ(Find(left.events, "place", "Yuan Empire")->until, Date("1491-12-31"));
  EXPECT_NE(Find(left.events, "label", "Ming Empire"), nullptr);
  EXPECT_NE(log.find("(1 of them left out"), std::string::npos) << log;
}

TEST(NameChanges, ALabelGetsATitledFillOnItsPolitysLargestPiece) {
  // The 1400 map's label stands on the 1400 fill, now the larger: the title
  // of 1279 moves there from 1400. A polity without a title gets one for
  // its label's life.
  Script s;
  s.events[3].box = "40.00N 100.00E 5N 150E";
  const int other = s.pm.registry.Id("Khmer Empire");
  s.events.push_back(Record("label", Date("1400"), Date("1491-12-31"), s.id, "Yuan Empire", "R10 C62"));
  s.events.push_back(Record("place", Date("1400"), Date("1491-12-31"), other, "", "12.00N 104.00E", 40));
  s.events.push_back(Record("label", Date("1400"), Date("1450"), other, "Khmer Empire", "R14 C60"));
  const PolityTable none = PolityTable::Parse(kHeader, "p.tsv");
  const std::string log = ApplyNameChanges(s.pm, none, s.events, PaintsAt({}));
  std::vector<const RegionEvent*> titled;
  for (const RegionEvent& e : s.events)
    if (e.kind == "place" && !e.title.empty()) titled.push_back(&e);
  ASSERT_EQ(titled.size(), 3u) << log;
  EXPECT_EQ(titled[0]->place, "35.00N 110.00E");
  EXPECT_EQ(titled[0]->until, Date("1399-12-31"));
  EXPECT_EQ(titled[1]->title, "Yuan Empire");
  EXPECT_EQ(titled[1]->place, "30.00N 115.00E");
  EXPECT_EQ(titled[1]->box, "40.00N 100.00E 5N 150E");
  EXPECT_EQ(titled[1]->until, Date("1491-12-31"));
  EXPECT_EQ(titled[2]->title, "Khmer Empire");
  EXPECT_EQ(titled[2]->colour, 40);
  EXPECT_EQ(titled[2]->until, Date("1450"));
  EXPECT_NE(log.find("2 titled fills added under labels"), std::string::npos) << log;
}

TEST(NameChanges, ATitleMovedOnItsFirstDayKeepsPaintingAndComesBackIfLeftOut) {
  for (const bool repaints : {false, true}) {
    Script s;
    s.events.push_back(Record("place", Date("1279"), Date("1491-12-31"), s.id, "", "25.00N 105.00E"));
    s.events.back().box = "45.00N 90.00E 5N 150E";
    const PolityTable none = PolityTable::Parse(kHeader, "p.tsv");
    ApplyNameChanges(s.pm, none, s.events,
                     PaintsAt(repaints ? std::set<std::string>{"25.00N 105.00E"} : std::set<std::string>{}));
    // The first titled fill is still there and paints; one record is titled.
    const RegionEvent* first = nullptr;
    int titled = 0;
    for (const RegionEvent& e : s.events) {
      if (e.kind == "place" && e.place == "35.00N 110.00E") first = &e;
      titled += e.kind == "place" && !e.title.empty();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(titled, 1);
    EXPECT_EQ(first->title, repaints ? "Yuan Empire" : "") << repaints;
    EXPECT_EQ(Find(s.events, "place", "Yuan Empire")->place, repaints ? "35.00N 110.00E" : "25.00N 105.00E");
    EXPECT_EQ(Find(s.events, "place", "Yuan Empire")->until, Date("1491-12-31"));
  }
}

}  // namespace
}  // namespace temporama::import
