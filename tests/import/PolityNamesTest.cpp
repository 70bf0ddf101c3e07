// The polity table: reading it, the name it gives at a date, and the names
// the region events take from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "import/LabelPlaces.h"
#include "import/Polities.h"
#include "import/Regions.h"
#include "import/SliceMap.h"
#include "kit/Dates.h"

namespace temporama::import {
namespace {

constexpr const char* kHeader = "source_name\tfrom\tuntil\tname\tshort\tnote\treference\n";

// Turns a date text into the number the table is queried with, the same scale `At` and the carry
// dates use.
double Date(const char* text) { return *kit::ParseDate(text); }

std::string ParseError(const std::string& body) {
  try {
    PolityTable::Parse(std::string(kHeader) + body, "polities.tsv");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(PolityTable, BadRowsAreRefusedNamingFileAndLine) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"Zhoa\t\t\tZhou Kingdom\tZhou\t\t\nRome\t27 BX\t\tRoman Empire\t\t\t\n",
       "polities.tsv:3: bad from date '27 BX'"},
      {"Rome\t\t476-13-01\tRoman Empire\t\t\t\n", "polities.tsv:2: bad until date '476-13-01'"},
      {"Rome\t476\t27 BC\tRoman Empire\t\t\t\n", "polities.tsv:2: from 476 is not before until 27 BC"},
      {"Rome\t476\t476\tRoman Empire\t\t\t\n", "polities.tsv:2: from 476 is not before until 476"},
      {"Rome\t100\t300\tRoman Empire\t\t\t\nRome\t200\t\tLate Rome\t\t\t\n",
       "polities.tsv:3: the period overlaps that of line 2 for 'Rome'"},
      {"Rome\t\t\tRoman Empire\t\t\t\nRome\t\t\tRome\t\t\t\n",
       "polities.tsv:3: a second row without dates for 'Rome' (the first is line 2)"},
      {"Rome\t\t\t\t\t\t\n", "polities.tsv:2: a row without dates needs a name"},
      {"\t\t\tRoman Empire\t\t\t\n", "polities.tsv:2: no source_name"},
      {"Rome\t\t\tRoman Empire\tThe Roman Empire, 27 BC\t\t\n",
       "polities.tsv:2: short name longer than 18 characters: 'The Roman Empire, 27 BC'"},
      {"Rome\t\t\tThe Empire of the Romans\t\t\t\n",
       "polities.tsv:2: 'The Empire of the Romans' is longer than 18 characters: it needs a short name for the Key"},
  };
  // Comparing whole strings pins down the file name, the line and the quoted field together.
  for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
  // A carry date only on the row without dates, and a readable one.
  for (const auto& [body, message] :
       {std::pair{"Bantou\t1530\t\tBantu\t\t1900\n", "p.tsv:2: carry_until belongs on the row without dates"},
        std::pair{"Bantou\t\t\tBantu\t\t19OO\n", "p.tsv:2: bad carry_until date '19OO'"}}) {
    // This header has a `carry_until` column where `kHeader` has `note` and `reference`. The table
    // takes its columns from the header line, not from a fixed layout.
    try {
      PolityTable::Parse(std::string("source_name\tfrom\tuntil\tname\tshort\tcarry_until\n") + body, "p.tsv");
      // Reached only if `Parse` accepted the body, which these rows must not be.
      ADD_FAILURE() << body;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }

  // A column the table does not have is refused at the header.
  try {
    PolityTable::Parse("source_name\tfrom\tuntil\tname\tshort\tsource\nRome\t\t\tRome\t\tx\n", "p.tsv");
    ADD_FAILURE() << "an unknown column was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "p.tsv:1: unknown column 'source'");
  }
  // A file that cannot be opened is reported with the same exception type as a bad row.
  EXPECT_THROW(PolityTable::Read("/nonexistent/polities.tsv"), std::runtime_error);
}

// The leading '# comment' line is accepted before the header. The rows cover four patterns: a
// dated row alone, an all-time row with one dated row, a dated row with no name, and an all-time
// row alone.
TEST(PolityTable, NameAtADateFromTheRowThatHoldsThen) {
  const PolityTable t = PolityTable::Parse(std::string("# comment\n") + kHeader +
                                               "Great Khanate\t1368\t\tMing Empire\tMing\t\t\n"
                                               "Sui Empire\t\t\tSui Empire\t\t\t\n"
                                               "Sui Empire\t618\t700\tTang Empire\tTang\t\t\n"
                                               "Toltec Empire\t\t\tToltec Empire\tToltecs\t\t\n"
                                               "Toltec Empire\t1150\t1279\t\t\t\t\n"
                                               "Zhoa\t\t\tZhou Kingdom\t\t\t\n",
                                           "p.tsv");
  // `name` is the title at the date and `key` is the Key text. `known` says whether any row has
  // the source name. `ended` says whether a dated row without a name covers the date.
  const struct {
    const char* source;
    const char* date;
    const char* name;
    const char* key;
    bool known, ended;
  } cases[] = {
      {"Great Khanate", "1367-12-31", "Great Khanate", "Great Khanate", true, false},  // before its only row
      {"Great Khanate", "1368", "Ming Empire", "Ming", true, false},                   // from the row's first day
      {"Great Khanate", "2000", "Ming Empire", "Ming", true, false},                   // open end
      {"Sui Empire", "617", "Sui Empire", "Sui Empire", true, false},
      {"Sui Empire", "618", "Tang Empire", "Tang", true, false},
      {"Sui Empire", "700", "Sui Empire", "Sui Empire", true, false},  // until is the first day after the row
      {"Toltec Empire", "1200", "Toltec Empire", "Toltecs", true, true},
      {"Toltec Empire", "1279", "Toltec Empire", "Toltecs", true, false},
      {"Zhoa", "1000 BC", "Zhou Kingdom", "Zhou Kingdom", true, false},  // no short: the name fits the Key
      {"Zhoa", "3000", "Zhou Kingdom", "Zhou Kingdom", true, false},
      {"Atlantis", "1000", "Atlantis", "Atlantis", false, false},
  };
  // The Toltec cases show that a dated row with an empty name keeps the all-time row's name and
  // short name. It only marks the polity ended inside [1150, 1279). At 1279 that row no longer
  // holds, so `ended` is false again.
  for (const auto& c : cases) {
    // `from` is inclusive and `until` exclusive: Sui at 700 falls back to the all-time row. A
    // source with no rows, such as Atlantis, is shown under its own name with `known` false.
    const PolityTable::Shown s = t.At(c.source, Date(c.date));
    EXPECT_EQ(s.name, c.name) << c.source << " at " << c.date;
    EXPECT_EQ(s.key, c.key) << c.source << " at " << c.date;
    EXPECT_EQ(s.known, c.known) << c.source;
    EXPECT_EQ(s.ended, c.ended) << c.source << " at " << c.date;
  }
}

// A piece of `name`, 2 * halfWide degrees wide and 20 high about a point,
// painted on the slice's raster.
void AddPiece(PoliticalMap& pm, SliceResult& s, const char* name, double lon, double lat, double halfWide = 15) {
  Piece p;
  p.polity = pm.registry.Id(name);
  // Area in square degrees, which on the 1-degree grid is the cell count. The default halfWide of
  // 15 gives 30 x 20 = 600. `lround` keeps a fractional halfWide whole.
  p.cells = std::lround(2 * halfWide * 20);
  p.inner = {lon, lat};
  p.innerDistance = 8;
  p.west = lon - halfWide;
  p.east = lon + halfWide;
  p.north = lat + 10;
  p.south = lat - 10;
  // `resize` writes -1 only into cells it adds. The first piece of a slice sizes the raster and
  // marks it all empty, and later pieces keep what was painted before.
  s.base.resize(static_cast<std::size_t>(pm.land.width) * pm.land.height, -1);
  // The loops step half a degree in from each edge, so they run from the rows and columns holding
  // points just inside the box. On the 1-degree grid this keeps the paint to the box's own cells.
  for (int j = pm.land.Row(p.north - 0.5); j <= pm.land.Row(p.south + 0.5); ++j)
    for (int i = pm.land.Column(p.west + 0.5); i <= pm.land.Column(p.east - 0.5); ++i)
      s.base[static_cast<std::size_t>(j) * pm.land.width + static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(p.polity);
  // The piece record goes with the painted cells. Region events read both the raster and this
  // list.
  s.pieces.push_back(p);
}

// Two map years, 1300 and 1400, of four polities far apart on a 1-degree grid.
PoliticalMap TwoMaps() {
  // Each slice runs until just before the next slice's date. The 1400 slice ends just before 1492.
  PoliticalMap pm;
  pm.land = LabelGrid(1.0, 360, 140);
  for (int year : {1300, 1400}) {
    SliceResult s;
    s.file.year = year;
    s.from = SliceDate(year);
    s.until = year == 1300 ? SliceDate(1400) - 0.001 : SliceDate(1492) - 0.001;
    AddPiece(pm, s, "Zhoa", 110, 35);
    // The same polity is drawn under a different source name in each year. This lets the table
    // rename only the later map.
    AddPiece(pm, s, year == 1300 ? "Yuan" : "Great Khanate", 100, 60);
    AddPiece(pm, s, "Mystery Land", 20, 0);
    AddPiece(pm, s, "Andean peoples", -70, -10);  // a region the importer names itself
    pm.slices.push_back(std::move(s));
  }
  return pm;
}

TEST(PolityNames, RegionEventsTakeTheTablesNamesAndNothingElseChanges) {
  const PolityTable table = PolityTable::Parse(std::string(kHeader) +
                                                   "Great Khanate\t1368\t\tMing Empire\tMing\t\t\n"
                                                   "Yuan\t\t\tYuan Dynasty\tYuan\t\t\n"
                                                   "Yuan\t1350\t\tLate Yuan\t\t\t\n"
                                                   "Zhoa\t\t\tZhou Kingdom\tZhou\t\t\n"
                                                   "Zhoa\t1350\t\t\t\t\t\n",
                                               "p.tsv");
  // A table parsed from the header alone has no rows, so every source name in it is unknown.
  const PolityTable none = PolityTable::Parse(kHeader, "empty.tsv");
  const PoliticalMap pm = TwoMaps();
  std::string log, plainLog;
  const std::vector<RegionEvent> named = DeriveRegionEvents(pm, table, log);
  // The same map with no table gives the baseline. Any difference between the two runs comes from
  // naming alone.
  const std::vector<RegionEvent> plain = DeriveRegionEvents(pm, none, plainLog);

  // Names move no fill: the same records, dates, seeds, boxes and colours.
  ASSERT_EQ(named.size(), plain.size());
  for (std::size_t k = 0; k < named.size(); ++k) {
    EXPECT_EQ(named[k].kind, plain[k].kind) << k;
    EXPECT_EQ(named[k].date, plain[k].date) << k;
    EXPECT_EQ(named[k].until, plain[k].until) << k;
    EXPECT_EQ(named[k].colour, plain[k].colour) << k;
    EXPECT_EQ(named[k].box, plain[k].box) << k;
    // Label places are left out because a label is placed for the length of its own title. The
    // Zhou Kingdom check below shows this.
    if (named[k].kind != "label") {
      EXPECT_EQ(named[k].place, plain[k].place) << k;
    }
  }

  // Collects the non-empty titles of one kind of event that start at the given date.
  auto texts = [&](const std::string& kind, double date) {
    std::set<std::string> out;
    for (const RegionEvent& e : named)
      if (e.kind == kind && e.date == date && !e.title.empty()) out.insert(e.title);
    return out;
  };
  const double y1300 = SliceDate(1300), y1400 = SliceDate(1400);
  // The all-time row names every record; the dated one only from its date
  // (the 1400 map's Great Khanate is Ming, its 1300 predecessor keeps its own name).
  EXPECT_EQ(texts("place", y1300),
            (std::set<std::string>{"Zhou Kingdom", "Yuan Dynasty", "Mystery Land", "Andean peoples"}));
  // At 1400 only the renamed Great Khanate is titled. Zhoa and the others carry no new title
  // there.
  EXPECT_EQ(texts("place", y1400), (std::set<std::string>{"Ming Empire"}));
  EXPECT_EQ(texts("label", y1400), (std::set<std::string>{"Ming Empire"}));
  // Zhoa's dated row from 1350 has no name, so its Key text stays 'Zhou', the short name of the
  // all-time row.
  EXPECT_EQ(texts("key", y1300), (std::set<std::string>{"Zhou", "Yuan", "Mystery Land", "Andean peoples"}));
  EXPECT_EQ(texts("key", y1400), (std::set<std::string>{"Ming"}));
  for (const RegionEvent& e : named)
    if (e.title == "Ming Empire" && e.kind == "place") {
      EXPECT_EQ(e.text1, "Ming Empire on the map of 1400.");
    }
  for (const RegionEvent& e : named)
    if (e.kind == "label" && e.title == "Zhou Kingdom") {  // placed for its own name, not the source's
      LabelCell cell;
      // A label's place is written as 'R<row> C<col>' and is read back into a cell. `LabelMiddles`
      // gives the range its middle may span for a title of that length. The bounds 95..125 and
      // 25..45 are the Zhou piece's box, 110 +/- 15 E and 35 +/- 10 N.
      ASSERT_EQ(std::sscanf(e.place.c_str(), "R%d C%d", &cell.row, &cell.col), 2) << e.place;
      const MiddleRange m = LabelMiddles(cell, e.title.size());
      EXPECT_GT(m.west, 95);
      EXPECT_LT(m.east, 125);
      EXPECT_GT(m.south, 25);
      EXPECT_LT(m.north, 45);
    }

  // The unknown source name is reported once, as a warning; the region the
  // importer names itself is not a source name.
  EXPECT_NE(log.find("warning: the polity table does not know 'Mystery Land' (on the map from 1300)\n"),
            std::string::npos)
      << log;
  // Neither the region the importer names itself nor a source name the table knows is reported as
  // unknown.
  EXPECT_EQ(log.find("'Andean peoples'"), std::string::npos) << log;
  EXPECT_EQ(log.find("does not know 'Zhoa'"), std::string::npos) << log;
  EXPECT_NE(plainLog.find("does not know 'Zhoa'"), std::string::npos) << plainLog;

  // Zhoa's row ends it in 1350, yet the 1400 map still draws it.
  EXPECT_NE(
      log.find("warning: polity still drawn after its end: 'Zhoa' on the map of 1400 (ended by the row of line 6)"),
      std::string::npos)
      << log;
}

TEST(PolityNames, ABlankSourceNameGetsNoEmptyKeyLineOrLabelAndNamingItAddsNoRecord) {
  PoliticalMap pm = TwoMaps();
  // A source name of three spaces, which the registry accepts like any other.
  const int blankId = pm.registry.Id("   ");
  // The third piece of each slice is Mystery Land. Its cells in the raster and its piece record
  // are both moved to the blank id, so the two stay in step.
  for (SliceResult& s : pm.slices) {  // in place of Mystery Land
    for (std::int16_t& cell : s.base)
      if (cell == s.pieces[2].polity) cell = static_cast<std::int16_t>(blankId);
    s.pieces[2].polity = blankId;
  }
  const PolityTable none = PolityTable::Parse(kHeader, "empty.tsv");
  // The table accepts a row whose source name is the three spaces and gives it a real name.
  const PolityTable table = PolityTable::Parse(std::string(kHeader) + "   \t\t\tCardial Ware\t\t\t\n", "p.tsv");
  std::string log, namedLog;
  const std::vector<RegionEvent> blank = DeriveRegionEvents(pm, none, log);
  const std::vector<RegionEvent> named = DeriveRegionEvents(pm, table, namedLog);
  // Without a name, only fill ('place') events may carry an empty title. No Key line or label is
  // made with empty text.
  for (const RegionEvent& e : blank) EXPECT_TRUE(e.kind == "place" || !e.title.empty()) << e.kind << " at " << e.date;
  EXPECT_NE(log.find("warning: no Key line or label for '   '"), std::string::npos) << log;
  EXPECT_EQ(namedLog.find("no Key line or label"), std::string::npos) << namedLog;
  std::map<std::string, int> kinds;
  // Adding the bool counts, per kind, the events titled Cardial Ware.
  for (const RegionEvent& e : named) kinds[e.kind] += e.title == "Cardial Ware";
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"key", 1}, {"label", 1}, {"place", 1}}));
  // Its Key line and label are new; its fill is the one record it had.
  EXPECT_EQ(named.size(), blank.size() + 2);
}

// There are fourteen polities 22 degrees wide (440 square degrees each). They lie 24 degrees apart
// from 165 W, alternating between 10 N and 40 N. The Byzantine piece is far smaller than any of
// them.
TEST(PolityNames, AGreatPowerIsTitledAndKeyedBeforeLargerPolitiesHoweverSmall) {
  PoliticalMap pm;
  pm.land = LabelGrid(1.0, 360, 140);
  SliceResult s;
  s.file.year = 1400;
  s.from = SliceDate(1400);
  s.until = SliceDate(1492) - 0.001;
  const std::vector<std::string> large = {"A1", "A2", "A3", "A4", "A5", "A6", "A7",
                                          "A8", "A9", "B1", "B2", "B3", "B4", "B5"};
  for (std::size_t k = 0; k < large.size(); ++k)
    AddPiece(pm, s, large[k].c_str(), -165.0 + 24 * static_cast<double>(k), k % 2 ? 40 : 10, 11);
  AddPiece(pm, s, "Byzantine Empire", 28, -40, 2);  // 80 square degrees
  pm.slices.push_back(std::move(s));
  // This header adds the `major` column to the seven of `kHeader`.
  const std::string header = "source_name\tfrom\tuntil\tname\tshort\tnote\treference\tmajor\n";
  for (const char* major : {"yes", ""}) {
    const PolityTable table =
        PolityTable::Parse(header + "Byzantine Empire\t\t\tByzantine Empire\tByzantium\t\t\t" + major + "\n", "p.tsv");
    std::string log;
    std::set<std::string> keys, titles;
    for (const RegionEvent& e : DeriveRegionEvents(pm, table, log)) {
      if (e.kind == "key") keys.insert(e.title);
      if (e.kind == "place" && !e.title.empty()) titles.insert(e.title);
    }
    // There are 13 Key lines in both runs. Marked 'yes', Byzantium takes one of them ahead of
    // every larger polity. With an empty `major` it gets none, and 13 of the large ones fill the
    // lines.
    EXPECT_EQ(keys.size(), 13u) << major;
    EXPECT_EQ(keys.count("Byzantium"), *major ? 1u : 0u) << major;
    EXPECT_EQ(titles.count("Byzantine Empire"), *major ? 1u : 0u) << major;
  }
  // Only 'yes' or an empty field is accepted in `major`; 'no' is refused.
  EXPECT_THROW(PolityTable::Parse(header + "Byzantine Empire\t\t\tByzantine Empire\tByzantium\t\t\tno\n", "p.tsv"),
               std::runtime_error);
}

// Rome's 1300 box spans 15 W to 15 E and its 1400 box 5 E to 35 E. They overlap only on 5..15 E,
// so the 1400 label's middle must stay between 5 and 16 E.
TEST(PolityNames, ALabelStaysInsideTheBoxOfItsTitledFillWhereAClickFindsIt) {
  // Rome first appears about 0 E (its titled fill's box), then moves east
  // to 5..35 E: only 5..16 E is both its land and inside that box.
  PoliticalMap pm;
  pm.land = LabelGrid(1.0, 360, 140);
  for (int year : {1300, 1400}) {
    SliceResult s;
    s.file.year = year;
    s.from = SliceDate(year);
    s.until = year == 1300 ? SliceDate(1400) - 0.001 : SliceDate(1492) - 0.001;
    AddPiece(pm, s, "Rome", year == 1300 ? 0 : 20, 40);
    pm.slices.push_back(std::move(s));
  }
  std::string log;
  bool labelled = false;
  for (const RegionEvent& e : DeriveRegionEvents(pm, PolityTable::Parse(kHeader, "p.tsv"), log))
    if (e.kind == "label" && e.date == SliceDate(1400)) {
      LabelCell cell;
      ASSERT_EQ(std::sscanf(e.place.c_str(), "R%d C%d", &cell.row, &cell.col), 2) << e.place;
      const MiddleRange m = LabelMiddles(cell, e.title.size());
      EXPECT_GT(m.west, 5) << e.place;
      EXPECT_LT(m.east, 16) << e.place;
      labelled = true;
    }
  // This guards against the loop passing because no label was made at all.
  EXPECT_TRUE(labelled);
}

TEST(PolityNames, ALabelKeepsFromBordersAsFarAsTheSliceSimplifiesThem) {
  // A great power's land 8 degrees wide holds 'Rome' with the least margin
  // (0.6 degree) but not with the 1.5 degrees that borders simplified by
  // 2.74 pixels of the 480-line map may move.
  const PolityTable table = PolityTable::Parse(
      "source_name\tfrom\tuntil\tname\tshort\tnote\treference\tmajor\nRome\t\t\tRome\t\t\t\tyes\n", "p.tsv");
  // The tolerances are in pixels. With 1.0 the label fits in the 8-degree land; with 2.74 it does
  // not.
  const struct {
    double tolerance;
    int labels;
  } cases[] = {{1.0, 1}, {2.74, 0}};
  for (const auto& c : cases) {
    PoliticalMap pm;
    pm.land = LabelGrid(1.0, 360, 140);
    SliceResult s;
    s.file.year = 1400;
    s.from = SliceDate(1400);
    s.until = SliceDate(1492) - 0.001;
    // Both the tolerance and the western tolerance are set, so the margin applies in every part of
    // the map.
    s.tolerancePx = s.westTolerancePx = c.tolerance;
    // Rome spans 8..16 E, 8 degrees wide by 20 high.
    AddPiece(pm, s, "Rome", 12, 40, 4);
    pm.slices.push_back(std::move(s));
    std::string log;
    int labels = 0;
    // Adding the bool counts the label events of the single slice.
    for (const RegionEvent& e : DeriveRegionEvents(pm, table, log)) labels += e.kind == "label";
    EXPECT_EQ(labels, c.labels) << c.tolerance;
  }
}

TEST(PolityNames, UnclaimedLandStaysWithACarriedPeopleUntilItsDate) {
  const PolityTable table = PolityTable::Parse(
      "source_name\tfrom\tuntil\tname\tshort\tcarry_until\nBantou\t\t\tBantu\t\t1900\nCongo\t\t\tKongo\t\t\n", "p.tsv");
  // Only rows with a `carry_until` date appear, keyed by source name. Congo's empty field leaves
  // it out.
  EXPECT_EQ(table.CarriedPolities(), (std::map<std::string, double>{{"Bantou", Date("1900")}}));
  PolityRegistry registry;
  const std::int16_t bantu = static_cast<std::int16_t>(registry.Id("Bantou"));
  const std::int16_t kongo = static_cast<std::int16_t>(registry.Id("Congo"));
  // `carry` keeps state between calls. `Apply` must see the maps in date order, and it returns the
  // number of cells it gave back to a carried polity.
  UnclaimedLandCarry carry(table.CarriedPolities());
  // Cells: water, Bantu land, Kongo land, land unclaimed from the start.
  std::vector<std::int16_t> map1500 = {-1, bantu, bantu, 0, kongo};
  EXPECT_EQ(carry.Apply(Date("1500"), map1500, registry), 0);
  // Later maps leave the Bantu land unclaimed, or give part of it to a state.
  std::vector<std::int16_t> map1530 = {-1, 0, kongo, 0, 0};
  // Cell 1 was Bantu in 1500 and is now unclaimed, so it returns to Bantu and the count is 1. Cell
  // 3 never belonged to a carried polity and stays 0.
  EXPECT_EQ(carry.Apply(Date("1530"), map1530, registry), 1);
  EXPECT_EQ(map1530, (std::vector<std::int16_t>{-1, bantu, kongo, 0, 0}));
  // A cell a state held in between returns to the people when left again.
  std::vector<std::int16_t> map1815 = {-1, 0, 0, 0, 0};
  // Cell 2 was Bantu in 1500 and Kongo in 1530. Left unclaimed now, it returns to Bantu, so with
  // cell 1 the count is 2.
  EXPECT_EQ(carry.Apply(Date("1815"), map1815, registry), 2);
  EXPECT_EQ(map1815, (std::vector<std::int16_t>{-1, bantu, bantu, 0, 0}));
  // From the carry date on, unclaimed land stays unclaimed.
  std::vector<std::int16_t> map1900 = {-1, 0, 0, 0, 0};
  // At the carry date itself nothing is carried any more: 1900 is not before `carry_until`.
  EXPECT_EQ(carry.Apply(Date("1900"), map1900, registry), 0);
  EXPECT_EQ(map1900, (std::vector<std::int16_t>{-1, 0, 0, 0, 0}));
}

TEST(PolityNames, RegionsTheImporterNamesAreKnownAsSuch) {
  // The world is sampled every 2 degrees from 60 S to 80 N. Every non-empty name `CulturalRegion`
  // gives must be recognised by `IsCulturalRegion`.
  for (double lat = -60; lat <= 80; lat += 2)
    for (double lon = -180; lon <= 180; lon += 2) {
      const std::string r = CulturalRegion({lon, lat});
      if (!r.empty()) {
        EXPECT_TRUE(IsCulturalRegion(r)) << r;
      }
    }
  EXPECT_FALSE(IsCulturalRegion("Roman Empire"));
}

TEST(PolityNames, ShippedTableReadsAndItsKeyNamesFit) {
  // The environment variable overrides the build's default data directory.
  const char* source = std::getenv("TEMPORAMA_SOURCE_DATA");
  if (!source) source = TEMPORAMA_SOURCE_DATA_DIR;
  // Reads the table from its place under `geo` and checks two names the tests above also rely on.
  const PolityTable t = PolityTable::Read(std::filesystem::path(source) / "geo" / "polities.tsv");
  EXPECT_EQ(t.At("Zhoa", Date("1000 BC")).name, "Zhou Kingdom");
  EXPECT_EQ(t.At("Great Khanate", Date("1400")).name, "Ming Empire");
}

}  // namespace
}  // namespace temporama::import
