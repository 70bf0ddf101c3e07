// The small text forms of the sources: tables, dates, places, point lists
// and icon pictures, with the round trip of each writer form.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "kit/Dates.h"
#include "kit/IconText.h"
#include "kit/Places.h"
#include "kit/Tsv.h"

namespace temporama::kit {
namespace {

// Only the date column is flagged true, and it is the one whose absence fails the header, as the
// 'missing column' case below shows; title and place may be left out of a file.
const std::vector<TsvColumn> kColumns = {{"date", true}, {"title"}, {"place"}};

TEST(TsvTable, ReadsRowsWithLineNumbers) {
  std::vector<std::string> errors;
  const auto t =
      TsvTable::Parse("\xEF\xBB\xBF# comment\r\ntitle\tdate\r\n\r\n  Rome\t753 BC\n# another\n\t1066\nShort\n", "x.tsv",
                      kColumns, errors);
  ASSERT_TRUE(t) << errors.front();
  ASSERT_EQ(t->Rows().size(), 3u);
  // Line numbers count the comment, header and blank lines that were skipped, so errors and rows
  // point at the real line in the file.
  EXPECT_EQ(t->Rows()[0].line, 4);
  EXPECT_EQ(t->Cell(t->Rows()[0], "title"), "  Rome");  // texts keep their leading spaces
  EXPECT_EQ(t->Cell(t->Rows()[0], "date"), "753 BC");
  EXPECT_EQ(t->Cell(t->Rows()[0], "place"), "");  // a column the file lacks
  EXPECT_EQ(t->Rows()[2].line, 7);
  EXPECT_EQ(t->Cell(t->Rows()[2], "date"), "");  // a short row's missing cells are empty
}

TEST(TsvTable, HeaderAndRowFaults) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message starts with 'file:line:', except when no header row is found at all, which has no
  // line to name.
  const Case cases[] = {
      {"date\tcolor\n1066\tred\n", "x.tsv:1: unknown column 'color'"},
      {"title\n", "x.tsv:1: missing column 'date'"},
      {"date\tdate\n", "x.tsv:1: column 'date' appears twice"},
      {"date\ttitle\n1066\tA\tB\n",
       "x.tsv:2: 3 cells, but the header names only 2 columns: is a column missing from the header?"},
      {"# only a comment\n", "x.tsv: no header row"},
      {"date\t\n", "x.tsv:1: a column without a name (a stray tab?)"},
  };
  // Each faulty text must fail and give exactly one error.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(TsvTable::Parse(c.text, "x.tsv", kColumns, errors)) << c.text;
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0], c.error);
  }
}

TEST(ParseDate, Forms) {
  struct Case {
    const char* text;
    double value;
  };
  // A date is the year plus (month-1)/12 plus (day-1)/372, counting every month as 31 days. BC
  // dates run backwards from the year's last day: 44-03-15 BC gives -(44 + (12-3)/12 +
  // (31-15)/372). So 12-31 BC is the whole year, and a bare BC year is its first day. '=' gives
  // the number as written.
  const Case cases[] = {
      {"1066", 1066.0},
      {"1066-10", 1066.0 + 9.0 / 12},
      {"1066-10-14", 1066.0 + 9.0 / 12 + 13.0 / 372},
      {"500 BC", -(500.0 + 11.0 / 12 + 30.0 / 372)},
      {"500-12-31 BC", -500.0},
      {"44-03-15 BC", -(44.0 + 9.0 / 12 + 16.0 / 372)},
      {" 1997 ", 1997.0},
      {"=1066.75", 1066.75},
      {"=-3000.5", -3000.5},
  };
  for (const Case& c : cases) {
    const auto v = ParseDate(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
  // There is no year 0 and no minus sign. Month and day must lie in range, with 30 February
  // refused. BC must be upper case, and '=' values must be finite.
  for (const char* bad : {"", "0", "0 BC", "-5", "1066-13", "1066-00", "1066-02-30", "1066-1-1-1", "1066/10", "AD 1066",
                          "500 bc", "=", "=nan", "=inf", "=1e400", "1066-10-", "1234567890"}) {
    EXPECT_FALSE(ParseDate(bad)) << bad;
  }
}

// FormatDate writes a float; parsing its text and storing the result with ToFileDate must give
// back the same float.
TEST(FormatDate, ReadsBackAsTheSameFloat) {
  struct Case {
    float value;
    const char* text;  // nullptr: only the round trip is checked
  };
  const Case cases[] = {
      {1066.0f, "1066"},
      {static_cast<float>(1492.0 + 9.0 / 12 + 11.0 / 372), "1492-10-12"},
      {-500.0f, "500-12-31 BC"},
      // Floats are a quarter of a year apart here: the date is kept in its year.
      {ToFileDate(-(3600000.0 + 11.0 / 12 + 30.0 / 372)), "3600000 BC"},
      {-3600000.75f, "3600000 BC"},
      {1066.123f, nullptr},
      {-0.0f, nullptr},
      {1e30f, nullptr},
      {99999992.0f, nullptr},  // shortest text "9.999999e+07" reads back into another year
      {std::nextafter(1997.0f, 2000.0f), nullptr},
  };
  for (const Case& c : cases) {
    const std::string text = FormatDate(c.value);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
    const auto back = ParseDate(text);
    ASSERT_TRUE(back) << text;
    // Comparing bits makes the check exact and tells -0.0 from 0.0, which EXPECT_EQ would treat as
    // equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ToFileDate(*back)), std::bit_cast<std::uint32_t>(c.value)) << text;
  }
}

TEST(ParsePlace, FormsAndFaults) {
  struct Case {
    const char* text;
    float lat, lonWest;
  };
  // lonWest is west-positive, so 12.50E becomes -12.5 and 74W stays 74.
  const Case good[] = {
      {"41.90N 12.50E", 41.9f, -12.5f}, {"33.9S 151.2E", -33.9f, -151.2f},
      {"40.7N 74W", 40.7f, 74.0f},      {" 90N   180W ", 90.0f, 180.0f},
      {"0N 0E", 0.0f, -0.0f},
  };
  std::string why;
  for (const Case& c : good) {
    const auto p = ParsePlace(c.text, why);
    ASSERT_TRUE(p) << c.text << ": " << why;
    EXPECT_EQ(p->lat, c.lat) << c.text;
    EXPECT_EQ(p->lonWest, c.lonWest) << c.text;
    const auto text = FormatPlace(*p);
    ASSERT_TRUE(text);
    const auto back = ParsePlace(*text, why);
    ASSERT_TRUE(back) << *text;
    // Longitude is compared as bits so that the -0.0 from '0N 0E' keeps its sign through
    // FormatPlace and back.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->lonWest), std::bit_cast<std::uint32_t>(p->lonWest)) << *text;
  }
  for (const char* bad : {"", "41.9N", "41.9 12.5", "12.5E 41.9N", "91N 0E", "0N 181E", "-41.9N 12E", "41.9n 12e",
                          "41.9N 12.5E 3", "1e1N 0E", "nanN 0E", "41..9N 0E", "N E"}) {
    EXPECT_FALSE(ParsePlace(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

// The row number lands in lat and the column in lonWest. R0, R25 and C81 are refused, and so is
// the order C before R.
TEST(ParseLabelCell, RowAndColumn) {
  std::string why;
  const auto p = ParseLabelCell("R12 C40", why);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->lat, 12.0f);
  EXPECT_EQ(p->lonWest, 40.0f);
  for (const char* bad : {"R0 C1", "R25 C1", "R1 C81", "C40 R12", "R12", "R1.5 C2", "12 40"})
    EXPECT_FALSE(ParseLabelCell(bad, why)) << bad;
}

// Points are 'lat,lon' pairs, east-positive and separated by spaces, and are turned west-positive
// on reading. Fewer than two points fails, and 181 passes where 361 does not.
TEST(ParsePointList, EastPositiveToWestPositive) {
  std::string why;
  const auto pts = ParsePointList("-33.9,151.2 68.95,181 0,-0.5", why);
  ASSERT_TRUE(pts) << why;
  ASSERT_EQ(pts->size(), 3u);
  EXPECT_EQ((*pts)[0].lat, -33.9f);
  EXPECT_EQ((*pts)[0].lonWest, -151.2f);
  EXPECT_EQ((*pts)[1].lonWest, -181.0f);  // a line that continues across the date line
  EXPECT_EQ((*pts)[2].lonWest, 0.5f);
  const auto text = FormatPointList(*pts);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "-33.9,151.2 68.95,181 0,-0.5");
  for (const char* bad : {"", "1,2", "1,2 3", "1;2 3;4", "91,0 0,0", "0,361 0,0", "a,b c,d"})
    EXPECT_FALSE(ParsePointList(bad, why)) << bad;
}

// The second corner is kept as whole degrees, so 35.5N is refused, and 30E becomes -30.
TEST(ParseFillBox, SecondCornerInWholeDegrees) {
  std::string why;
  const auto box = ParseFillBox("60N 10W 35N 30E", why);
  ASSERT_TRUE(box) << why;
  EXPECT_EQ(box->corner1.lat, 60.0f);
  EXPECT_EQ(box->corner1.lonWest, 10.0f);
  EXPECT_EQ(box->lat2, 35);
  EXPECT_EQ(box->lonWest2, -30);
  EXPECT_FALSE(ParseFillBox("60N 10W 35.5N 30E", why));
  EXPECT_FALSE(ParseFillBox("60N 10W", why));
  // A negative latitude is written S, and a zero longitude is written W.
  EXPECT_EQ(FormatWholePlace(-1, 0), "1S 0W");
}

TEST(IconText, ParsesBlocksAndReportsFaults) {
  std::string text = "# pictures\nicon 1 sword\n";
  // Pixels are one digit each: '.' is 0 and hex digits of either case give 0 to 15. So 'F' is 15
  // and the 'C' at column 14 is 12.
  for (int y = 0; y < 16; ++y) text += y == 0 ? "F.0123456789abCD\n" : "................\n";
  std::vector<std::string> errors;
  const auto icons = ParseIconText(text, "icons.txt", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].name, "sword");
  EXPECT_EQ(icons[0].pixels[0][0], 15);
  EXPECT_EQ(icons[0].pixels[0][1], 0);
  EXPECT_EQ(icons[0].pixels[0][14], 12);
  // Writing the icons with FormatIconText and reading them back gives the same pixels.
  EXPECT_EQ(ParseIconText(FormatIconText(icons), "again", errors)[0].pixels, icons[0].pixels);

  struct Case {
    std::string text;
    const char* error;
  };
  const std::string rows = [] {
    std::string r;
    for (int y = 0; y < 16; ++y) r += "0000000000000000\n";
    return r;
  }();
  const Case cases[] = {
      {"icon 2 sword\n" + rows, "icons.txt:1: icon 2 should be icon 1"},
      {"icon 1 a\n" + rows + "icon 2 a\n" + rows, "icons.txt:18: icon name 'a' is used twice"},
      {"icon 1\n", "icons.txt:1: expected a header 'icon N name'"},
      {"icon 1 none\n" + rows, "icons.txt:1: icon name 'none' would read as a number or a keyword"},
      {"icon 1 7up\n" + rows, "icons.txt:1: icon name '7up' would read as a number"},
      {"icon 1 a\n000000000000000G\n", "icons.txt:2: row 1 of icon 'a' is not 16 characters"},
      {"icon 1 a\n0000\n", "icons.txt:2: row 1 of icon 'a'"},
      {"icon 1 a\n0000000000000000\n", "icons.txt:1: icon 'a' has fewer than 16 rows"},
  };
  for (const Case& c : cases) {
    errors.clear();
    ParseIconText(c.text, "icons.txt", errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // rfind at position 0 is a prefix test, so a case only needs to give the start of its message.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
}

}  // namespace
}  // namespace temporama::kit
