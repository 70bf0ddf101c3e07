// `search`: the best matches of a query, one a line with the atlas's date
// text, and clear failures for a bad folder or an empty query.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "kit/DataSet.h"
#include "kit/Verbs.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;

using Output = test::VerbOutput;

Output RunSearch(const VerbArgs& args) { return test::RunVerbCaptured(kit::RunSearch, args); }

TEST(SearchVerb, PrintsTheBestMatchesWithTheAtlasDates) {
  DataSet data;
  data.events = {test::PlaceEvent(-1200, "Troy destroyed"), test::PlaceEvent(330.4, "Siege of Troy"),
                 test::PlaceEvent(1453 + 4.0 / 12 + 28.0 / 372, "Troy in Z\xFCrich"),
                 test::PlaceEvent(1500, "Troyes fair")};
  data.events[1].record.Category = kCategoryCities;
  data.events[2].details = {"A line of detail."};
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteDataSet(data, dir.Path(), error)) << error;

  const Output o = RunSearch({dir.Path(), "troy"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out,
            "1200 BC\tevent\tTroy destroyed\n"
            "330 AD\ttown\tSiege of Troy\n"
            "May 1453\tevent\tTroy in Z\xC3\xBCrich\n"  // titles in UTF-8
            "Jan 1500\tevent\tTroyes fair\n");          // the start of a word
  EXPECT_EQ(o.err, "");

  EXPECT_EQ(RunSearch({dir.Path(), "TROY", "--limit", "2"}).out,
            "1200 BC\tevent\tTroy destroyed\n330 AD\ttown\tSiege of Troy\n");
  EXPECT_EQ(RunSearch({dir.Path(), "detail"}).out, "May 1453\tevent\tTroy in Z\xC3\xBCrich\n");
  const Output none = RunSearch({dir.Path(), "Carthage"});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "search: nothing found for 'Carthage'\n");
}

TEST(SearchVerb, BadArgumentsAndFoldersAreReported) {
  test::TempDir empty;
  const struct {
    VerbArgs args;
    int code;
    const char* message;
  } cases[] = {
      {{}, 2, "expects DIR and QUERY"},
      {{empty.Path()}, 2, "expects DIR and QUERY"},
      {{empty.Path(), ""}, 2, "has no letters or digits"},
      {{empty.Path(), " -- "}, 2, "has no letters or digits"},
      {{empty.Path(), "troy", "extra"}, 2, "unexpected argument 'extra'"},
      {{empty.Path(), "troy", "--limit", "0"}, 2, "--limit: bad number '0'"},
      {{empty.Path(), "troy", "--limit", "x"}, 2, "--limit: bad number 'x'"},
      {{empty.Path() + "missing", "troy"}, 1, "missing: not a folder"},
      {{empty.Path(), "troy"}, 1, "history1.dat: cannot be opened"},
  };
  for (const auto& c : cases) {
    const Output o = RunSearch(c.args);
    EXPECT_EQ(o.code, c.code) << c.message;
    EXPECT_THAT(o.err, HasSubstr(c.message));
    EXPECT_EQ(o.out, "") << c.message;
  }
  const Output help = RunSearch({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: temporama-data search DIR QUERY"));
}

// The shipped data set, where the build has made it.
TEST(SearchVerb, FindsTheFallOfConstantinopleInTheShippedData) {
  const char* env = std::getenv("TEMPORAMA_DATA");
  const std::string dir = env != nullptr && *env != '\0' ? env : "../data";
  if (!std::filesystem::exists(std::filesystem::path(dir) / "history1.dat")) GTEST_SKIP() << "no shipped data set";
  const Output o = RunSearch({dir, "Constantinople"});
  ASSERT_EQ(o.code, 0) << o.err;
  std::istringstream lines(o.out);
  std::string line;
  int n = 0, at = 0;
  while (std::getline(lines, line)) {
    ++n;
    if (line == "May 1453\tevent\tFall of Constantinople") at = n;
  }
  EXPECT_EQ(n, 20);
  EXPECT_GE(at, 1) << o.out;
  EXPECT_LE(at, 12) << o.out;  // among the titles that hold the word
}

}  // namespace
}  // namespace temporama::kit
