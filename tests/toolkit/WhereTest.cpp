// `where`: the region a click on a place opens at a date, and who held the
// place through time, on a small world whose fills change hands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "kit/DataSet.h"
#include "kit/Verbs.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;

using Output = test::VerbOutput;

Output RunWhere(const VerbArgs& args) { return test::RunVerbCaptured(kit::RunWhere, args); }

// The split island whose west changes hands (test::ChangingHands).
class WhereWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    DataSet data;
    test::AddSplitIsland(data);
    data.events = test::ChangingHands();
    std::string error;
    ASSERT_TRUE(WriteDataSet(data, dir.Path(), error)) << error;
  }
  test::TempDir dir;
};

constexpr const char* kWest = "15 -60";  // 60 W
constexpr const char* kEast = "15N 20E";

TEST_F(WhereWorld, AtADatePrintsTheRegionAClickOpensWithItsDates) {
  const struct {
    const char* date;
    const char* at;
    const char* line;
  } cases[] = {
      {"1000", kWest, "West Kingdom\t1000\t1100\n"},
      {"1200", kWest, "Great Empire\t1100\t1200\n"},  // its last date is still its own
      {"1350", kWest, "East Kingdom\t1000\t1400\n"},  // the fallback to the nearest box
      {"1997", kWest, "-\n"},
      {"1000", kEast, "East Kingdom\t1000\t1400\n"},
      {"1000", "0 -170", "-\n"},  // the ocean
  };
  for (const auto& c : cases) {
    const Output o = RunWhere({dir.Path(), "--date", c.date, "--at", c.at, "--height", "480"});
    EXPECT_EQ(o.code, 0) << c.date << " " << c.at << ": " << o.err;
    EXPECT_EQ(o.out, c.line) << c.date << " " << c.at;
    EXPECT_EQ(o.err, "") << c.date << " " << c.at;
  }
  // Between two ticks the map is the next tick's, as the atlas shows it
  // when it goes to that date; stderr says so.
  const Output between = RunWhere({dir.Path(), "--date", "1050", "--at", kWest, "--height", "480"});
  EXPECT_EQ(between.out, "Great Empire\t1100\t1200\n");
  EXPECT_EQ(between.err, "where: the map at 1100, the first tick at or after 1050\n");
}

TEST_F(WhereWorld, HistoryListsEveryChangeAndAgreesWithEachDate) {
  const Output west = RunWhere({dir.Path(), "--at", kWest, "--history", "--height", "480"});
  ASSERT_EQ(west.code, 0) << west.err;
  // Once the Great Empire has ended, its colour and then an untitled fill
  // cover the west: nobody holds it, though a click there still falls back
  // to the East Kingdom's box.
  EXPECT_EQ(west.out,
            "1000\tWest Kingdom\t1000\t1100\n"
            "1100\tGreat Empire\t1100\t1200\n"
            "1250\t-\n");
  const Output east = RunWhere({dir.Path(), "--at", kEast, "--history", "--height", "480"});
  EXPECT_EQ(east.out, "1000\tEast Kingdom\t1000\t1400\n1450\t-\n");
  const Output ocean = RunWhere({dir.Path(), "--at", "0 -170", "--history", "--height", "480"});
  EXPECT_EQ(ocean.code, 0);
  EXPECT_EQ(ocean.out, "");
  EXPECT_THAT(ocean.err, HasSubstr("no region holds the place at any date"));

  // Each holder, asked for at its own date, is what a click there opens.
  for (const auto& [place, history] : {std::pair{kWest, west.out}, std::pair{kEast, east.out}}) {
    std::istringstream lines(history);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.ends_with("\t-")) continue;
      const std::string date = line.substr(0, line.find('\t'));
      const Output at = RunWhere({dir.Path(), "--date", date, "--at", place, "--height", "480"});
      EXPECT_EQ(at.out, line.substr(line.find('\t') + 1) + "\n") << date << " " << place;
    }
  }
}

TEST_F(WhereWorld, BadArgumentsAreNamed) {
  const struct {
    VerbArgs args;
    const char* message;
  } cases[] = {
      {{dir.Path(), "--date", "1066-13-01", "--at", kWest}, "--date: bad date '1066-13-01'"},
      {{dir.Path(), "--date", "soon", "--at", kWest}, "--date: bad date 'soon'"},
      {{dir.Path(), "--date", "1066", "--at", "Istanbul"}, "--at: 'Istanbul' is not a place"},
      {{dir.Path(), "--date", "1066", "--at", "41 200"}, "--at: '41 200': the latitude must lie"},
      {{dir.Path(), "--date", "1066", "--at", "41N 29X"}, "--at: '29X' is not degrees"},
      {{dir.Path(), "--date", "1066", "--at", "85 10"}, "--at: the place lies outside the map"},
      {{dir.Path(), "--date", "1066", "--at", kWest, "--height", "20"}, "--height: bad screen height '20'"},
      {{dir.Path(), "--at", kWest}, "either --date DATE or --history"},
      {{dir.Path(), "--date", "1066", "--history", "--at", kWest}, "either --date DATE or --history"},
      {{dir.Path(), "--date", "1066"}, "expects DIR, --at"},
  };
  for (const auto& c : cases) {
    const Output o = RunWhere(c.args);
    EXPECT_EQ(o.code, 2) << c.message;
    EXPECT_THAT(o.err, HasSubstr(c.message));
    EXPECT_EQ(o.out, "");
  }
  const Output missing = RunWhere({dir.Path() + "nothing/", "--date", "1066", "--at", kWest});
  EXPECT_EQ(missing.code, 1);
  EXPECT_THAT(missing.err, HasSubstr("could not be opened"));
}

}  // namespace
}  // namespace temporama::kit
