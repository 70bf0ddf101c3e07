// The source compiler on small source folders written by the tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/SourceCompiler.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;

struct Sources {
  test::TempDir dir;
  void Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(dir.Path()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  DataSet Compile() {
    DataSet data;
    std::vector<std::string> errors;
    EXPECT_TRUE(CompileSources(dir.Path(), data, errors)) << (errors.empty() ? "" : errors.front());
    return data;
  }
  std::vector<std::string> Errors() {
    DataSet data;
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileSources(dir.Path(), data, errors));
    return errors;
  }
};

std::string IconBlock(int n, const std::string& name) {
  std::string t = "icon " + std::to_string(n) + " " + name + "\n";
  for (int y = 0; y < 16; ++y) t += "0123456789ABCDEF\n";
  return t;
}

const char* kEventHeader =
    "date\tuntil\tkind\tcategory\tlevel\ttitle\tplace\tto\tbox\ticon\tcolour\tfill\ttag\ttext1\ttext2\ttext3\n";

TEST(CompileSources, EventColumnsBecomeRecordFields) {
  Sources s;
  s.Write("icons.txt", IconBlock(1, "sword") + IconBlock(2, "ship"));
  s.Write("events/b.tsv",
          std::string(kEventHeader) +
              "1066-10-14\t1087\tplace\twars\t8\tHastings\t50.91N 0.49E\t\t\tsword\t\t\t\tOne\t\tThree\n"
              "1492-08-03\t1492-10-12\tmove\tfigures\t5\tColumbus\t37.2N 6.9W\t24N 74W\t\tship\n"
              "1500\t1600\tplace\tnations\t1\tSpain\t40N 4W\t\t60N 10W 35N 30E\t\t12\tnoclip\n"
              "1500\t1600\tlabel\t\t\tSPAIN\tR12 C40\t\t\t\t12\t\t+\n"
              "1500\t\tkey\t3\t\tSpain\t\t\t\tsymbol\t12\n"
              "1500\t\ttext\tcities\t11\t  Café\n");
  const DataSet d = s.Compile();
  ASSERT_EQ(d.events.size(), 6u);
  ASSERT_EQ(d.icons.size(), 2u);

  const EventRecord& hastings = d.events[0].record;
  EXPECT_EQ(hastings.Kind, 1);
  EXPECT_EQ(hastings.Category, 4);
  EXPECT_EQ(hastings.Level, 8);
  EXPECT_EQ(hastings.EventDate, static_cast<float>(1066 + 9.0 / 12 + 13.0 / 372));
  EXPECT_EQ(hastings.UntilDate, 1087.0f);
  EXPECT_EQ(hastings.Lat, 50.91f);
  EXPECT_EQ(hastings.Lon, -0.49f);  // east is negative in the files
  EXPECT_EQ(hastings.IconNo, 1);
  EXPECT_EQ(hastings.Colour, -1);  // no fill
  EXPECT_EQ(d.events[0].title, "Hastings");
  EXPECT_EQ(d.events[0].details, (std::vector<std::string>{"One", "", "Three"}));

  const EventRecord& columbus = d.events[1].record;
  EXPECT_EQ(columbus.Kind, 2);
  EXPECT_EQ(columbus.IconNo, 2);
  EXPECT_EQ(columbus.Lat2, 24.0f);
  EXPECT_EQ(columbus.Lon2, 74.0f);

  const EventRecord& spain = d.events[2].record;
  EXPECT_EQ(spain.Colour, 12);
  EXPECT_EQ(spain.FillOption, kUnclippedFill);
  EXPECT_EQ(spain.Lat2, 60.0f);
  EXPECT_EQ(spain.Lon2, 10.0f);
  EXPECT_EQ(spain.BoxLat, 36);   // 35 + 1
  EXPECT_EQ(spain.BoxLon, -29);  // 30 E is -30, + 1
  EXPECT_EQ(spain.IconNo, kNoMarkerIcon);
  EXPECT_TRUE(d.events[2].details.empty());

  const EventRecord& label = d.events[3].record;
  EXPECT_EQ(label.Kind, 5);
  EXPECT_EQ(label.Lat, 12.0f);
  EXPECT_EQ(label.Lon, 40.0f);
  EXPECT_EQ(d.events[3].tag, "+");
  EXPECT_EQ(label.Category, 7);  // the default
  EXPECT_EQ(label.Level, 1);

  EXPECT_EQ(d.events[4].record.IconNo, kKeySymbolIcon);
  EXPECT_EQ(d.events[4].record.Category, 3);
  EXPECT_EQ(d.events[5].record.Category, 11);
  EXPECT_EQ(d.events[5].title, "  Caf\xE9");  // Windows-1252, leading spaces kept
}

TEST(CompileSources, EventsFromAllFilesSortedStablyByDate) {
  Sources s;
  s.Write("events/b/late.tsv", "date\ttitle\n1500\tB1\n1000\tB2\n");
  s.Write("events/a.tsv", "date\ttitle\n1500\tA1\n");
  s.Write("events/notes.txt", "not a table");
  s.Write("geo/regions-europe.tsv", "date\ttitle\n1000\tR1\n");
  s.Write("geo/regions.tsv", "date\ttitle\n1500\tR0\n");
  std::vector<std::string> titles;
  for (const EventEntry& e : s.Compile().events) titles.push_back(e.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"B2", "R1", "A1", "B1", "R0"}));
}

TEST(CompileSources, GeographyAndBorders) {
  Sources s;
  s.Write("geo/coast.tsv", "name\tpoints\nisland\t10,-20 10,-25 12,-25\n");
  s.Write("geo/waterlines.tsv", "points\n1,2 3,4 5,6\n");
  s.Write("geo/borders-b.tsv", "from\tuntil\tcoast\tpoints\n1500\t1600\t1\t1,1 2,2 3,3\n1000\t1100\t\t4,4 5,5\n");
  s.Write("geo/borders-a.tsv", "from\tuntil\tpoints\n1500\t1550\t6,6 7,7\n");
  const DataSet d = s.Compile();
  const int cell = CoastCellOf(10, 20);
  ASSERT_EQ(d.coastCells[static_cast<std::size_t>(cell)].size(), 2u);
  const CoastSegment& first = d.coastCells[static_cast<std::size_t>(cell)][0];
  EXPECT_EQ(first.Lat1, 10.0f);
  EXPECT_EQ(first.Lon1, 20.0f);
  EXPECT_EQ(first.Lon2, 25.0f);

  ASSERT_EQ(d.waterLines.size(), 2u);
  EXPECT_EQ(d.waterLines[1].Lat1, 3.0f);
  EXPECT_EQ(d.waterLines[1].Lon2, -6.0f);

  ASSERT_EQ(d.tracks.size(), 4u);
  EXPECT_EQ(d.tracks[0].FromDate, 1000.0f);  // sorted by from, file order kept among equals
  EXPECT_EQ(d.tracks[1].Lat1, 6.0f);         // borders-a.tsv comes first
  EXPECT_EQ(d.tracks[2].CoastFlag, 0);       // only the last segment of a line meets the coast
  EXPECT_EQ(d.tracks[3].CoastFlag, 1);
  EXPECT_EQ(d.tracks[3].Lon2, -3.0f);
}

TEST(CompileSources, SeaRecord96IsFilledIn) {
  for (int seas : {95, 96, 100}) {
    Sources s;
    std::string text = "name\tplace\n";
    for (int i = 1; i <= seas; ++i) text += "Sea " + std::to_string(i) + "\t" + std::to_string(i % 80) + "N 10W\n";
    s.Write("geo/seas.tsv", text);
    const DataSet d = s.Compile();
    if (seas == 95) {
      EXPECT_EQ(d.seaPoints.size(), 95u);
      continue;
    }
    ASSERT_EQ(d.seaPoints.size(), static_cast<std::size_t>(seas + 1));
    EXPECT_EQ(d.seaPoints[94].Name, "Sea 95");
    EXPECT_EQ(d.seaPoints[95].Name, kUnusedSeaName);
    EXPECT_EQ(d.seaPoints[96].Name, "Sea 96");
  }
}

TEST(CompileSources, EmptyOrMissingSources) {
  Sources s;
  const DataSet d = s.Compile();  // nothing yet: every file empty
  EXPECT_TRUE(d.events.empty());
  EXPECT_TRUE(d.icons.empty());

  DataSet data;
  std::vector<std::string> errors;
  EXPECT_FALSE(CompileSources(s.dir.Path() + "nowhere", data, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("nowhere: no such folder"));
}

TEST(CompileSources, TooManyEvents) {
  Sources s;
  std::string text = "date\n";
  for (int i = 0; i < kMaxEvents; ++i) text += "1500\n";
  s.Write("events/a.tsv", text);
  EXPECT_EQ(s.Compile().events.size(), static_cast<std::size_t>(kMaxEvents));
  s.Write("events/b.tsv", "date\n1501\n");
  const auto errors = s.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("events/b.tsv:2: 9999 events; the event file holds at most 9998"));
}

TEST(CompileSources, FaultsNameFileLineAndReason) {
  struct Case {
    const char* file;
    std::string text;
    const char* error;
  };
  const std::string ev = "date\ttitle\tplace\n";
  const Case cases[] = {
      {"events/a.tsv", ev + "1066-02-30\tX\n", "events/a.tsv:2: date: '1066-02-30' is not a date"},
      {"events/a.tsv", ev + "1066\tX\t41.9N\n", "events/a.tsv:2: place: place '41.9N' is not of the form"},
      {"events/a.tsv", ev + "1066\tX\t95N 10E\n", "events/a.tsv:2: place: '95N' is not a number of degrees"},
      {"events/a.tsv", "date\tcolor\n1066\t3\n", "events/a.tsv:1: unknown column 'color'"},
      {"events/a.tsv", "title\nX\n", "events/a.tsv:1: missing column 'date'"},
      {"events/a.tsv", ev + "\n# c\n1066\t" + std::string(41, 'x') + "\n",
       "events/a.tsv:4: title: 41 characters, at most 40 fit"},
      {"events/a.tsv", "date\ttag\n1066\tnine char\n", "events/a.tsv:2: tag: 9 characters, at most 8 fit"},
      {"events/a.tsv", "date\ttext2\n1066\t" + std::string(79, 'y') + "\n",
       "events/a.tsv:2: text2: 79 characters, at most 78 fit"},
      {"events/a.tsv", ev + "1066\t\xCE\xA9mega\t\n",
       "events/a.tsv:2: title: '\xCE\xA9' (U+03A9) is not in the data files' code page (Windows-1252)"},
      {"events/a.tsv", ev + "1066\t\xFF\t\n", "events/a.tsv:2: not UTF-8: byte 0xFF at byte 6 of the line"},
      {"events/a.tsv", ev + "1066\tCaf\xE9\t\n", "events/a.tsv:2: not UTF-8: byte 0xE9 at byte 9 of the line"},
      {"events/a.tsv", ev + "1066\t\xC3\t\n", "events/a.tsv:2: not UTF-8: byte 0xC3 at byte 6 of the line"},
      {"events/a.tsv", "date\tlevel\n1066\t99\n", "events/a.tsv:2: level: '99' is not a whole number from 0 to 11"},
      {"events/a.tsv", "date\tlevel\n1066\t-1\n", "events/a.tsv:2: level: '-1' is not a whole number from 0 to 11"},
      {"events/a.tsv", "date\tuntil\n1500\t1499-12\n", "events/a.tsv:2: until: '1499-12' is before date '1500'"},
      {"events/a.tsv", "date\tuntil\n44 BC\t100 BC\n", "events/a.tsv:2: until: '100 BC' is before date '44 BC'"},
      {"events/a.tsv", "date\tuntil\tkind\tcategory\tlevel\ttitle\tplace\n1500\t\tplace\n",
       "events/a.tsv:2: the row ends after 3 cells, before its title"},
      {"events/a.tsv", ev + "1500\tA title\n", "events/a.tsv:2: the row ends after 2 cells, before its place"},
      {"events/a.tsv", "date\ticon\n1066\tdragon\n", "events/a.tsv:2: icon: no icon named 'dragon'"},
      {"events/a.tsv", "date\ticon\n1066\tsymbol\n", "events/a.tsv:2: icon: 'symbol' is for Key lines only"},
      {"events/a.tsv", "date\tkind\n1066\tmove\n", "events/a.tsv:2: to: a move needs its destination"},
      {"events/a.tsv", "date\tkind\tto\n1066\tmove3\t1N 1E\n", "events/a.tsv:2: until: a move must arrive"},
      {"events/a.tsv", "date\tkind\n1066\tparade\n", "events/a.tsv:2: kind: 'parade' is not"},
      {"events/a.tsv", "date\tcategory\n1066\tsports\n", "events/a.tsv:2: category: 'sports'"},
      {"events/a.tsv", "date\tcolour\n1066\t96\n", "events/a.tsv:2: colour: '96' is not a whole number"},
      {"events/a.tsv", "date\tlevel\n1066\t40000\n", "events/a.tsv:2: level: '40000'"},
      {"events/a.tsv", "date\ttitle\n1066\tX\t41.9N 12.5E\n",
       "events/a.tsv:2: 3 cells, but the header names only 2 columns"},
      {"events/a.tsv", "date\tto\tbox\n1066\t1N 1E\t1N 1E 0N 0E\n", "events/a.tsv:2: to and box both"},
      {"events/a.tsv", "date\tbox\n1066\t1N 1E 0.5N 0E\n", "events/a.tsv:2: box: the second corner"},
      {"events/a.tsv", "date\tkind\tplace\n1066\tlabel\t41.9N 12.5E\n", "events/a.tsv:2: place: label place"},
      {"events/a.tsv", "date\tuntil\n=1e39\t\n", "events/a.tsv:2: date: '=1e39' is not a date"},
      {"eras.tsv", "start\tdate_text\ttitle\n500 BC\t500 BC 1 Jan\tRome\n",
       "eras.tsv:2: date_text: 12 characters, at most 10 fit"},
      {"eras.tsv", "start\tdate_text\n500 BC\tx\n", "eras.tsv:1: missing column 'title'"},
      {"geo/seas.tsv", "name\tplace\nThe Sea of the Hebrides\t57N 7W\n", "geo/seas.tsv:2: name: 23 characters"},
      {"geo/coast.tsv", "points\n10,20\n", "geo/coast.tsv:2: points: a line needs at least two points"},
      {"geo/borders.tsv", "from\tuntil\tpoints\n1600\t1500\t1,1 2,2\n", "geo/borders.tsv:2: until is before from"},
      {"geo/borders.tsv", "from\tpoints\n1600\t1,1 2,2\n", "geo/borders.tsv:1: missing column 'until'"},
      {"icons.txt", "icon 1 a\n", "icons.txt:1: icon 'a' has fewer than 16 rows"},
  };
  for (const Case& c : cases) {
    Sources s;
    s.Write(c.file, c.text);
    const auto errors = s.Errors();
    ASSERT_FALSE(errors.empty()) << c.error;
    EXPECT_THAT(errors[0], HasSubstr(s.dir.Path() + c.error));
  }
}

// A fault on every line of a file (a column missing from the header, a file
// saved in another code page) is told once, at its first line.
TEST(CompileSources, AFaultOfTheWholeFileIsToldOnce) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"date\ttitle\n1066\tA\t1N 1E\n1067\tB\t1N 1E\n1068\tC\t1N 1E\n",
       "events/a.tsv:2: 3 cells, but the header names only 2 columns, 3 rows in all: is a column missing from the "
       "header?"},
      {"date\ttitle\tplace\n1066\tCaf\xE9\t\n1067\tNa\xEFve\t\n",
       "events/a.tsv:2: not UTF-8: byte 0xE9 at byte 9 of the line (save the file as UTF-8), 2 lines in all"},
  };
  for (const auto& c : cases) {
    Sources s;
    s.Write("events/a.tsv", c.text);
    const auto errors = s.Errors();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], s.dir.Path() + c.error);
  }
}

TEST(CompileSources, TooManyErasAndEveryFaultReported) {
  Sources s;
  std::string eras = "start\tdate_text\ttitle\n";
  for (int i = 0; i < 23; ++i) eras += std::to_string(1000 + i) + "\tx\tEra\n";
  s.Write("eras.tsv", eras);
  s.Write("events/a.tsv", "date\n1066\nsoon\nlater\n");
  const auto errors = s.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], HasSubstr("eras.tsv:24: more than 22 eras"));
  EXPECT_THAT(errors[1], HasSubstr("events/a.tsv:3: date"));
  EXPECT_THAT(errors[2], HasSubstr("events/a.tsv:4: date"));
}

}  // namespace
}  // namespace temporama::kit
