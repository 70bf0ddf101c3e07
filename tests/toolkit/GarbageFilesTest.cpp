// Data files of random bytes and odd lengths: check and dump must report,
// never crash (run under the sanitizers to catch undefined behaviour).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#include "kit/Check.h"
#include "kit/LoadDataSet.h"
#include "kit/SourceWriter.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

TEST(GarbageFiles, CheckAndDumpSurvive) {
  const std::set<std::string> names(std::begin(kDataFileNames), std::end(kDataFileNames));
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    test::TempDir dir;
    for (const char* name : kDataFileNames) {
      // Lengths around whole records, bytes biased towards values that make
      // small links, NaNs and infinities.
      std::vector<char> bytes(std::uniform_int_distribution<std::size_t>(0, 4000)(rng));
      for (char& b : bytes) {
        const int pick = std::uniform_int_distribution<int>(0, 5)(rng);
        b = static_cast<char>(pick == 0 ? 0xFF : pick == 1 ? 0x7F : pick == 2 ? 0 : pick == 3 ? 1 : rng());
      }
      std::ofstream(dir.Path() + name, std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::vector<Problem> problems = CheckRecords(dir.Path());
    EXPECT_FALSE(problems.empty()) << "seed " << seed;
    for (const Problem& p : problems) EXPECT_TRUE(names.count(p.file)) << p.Text();

    std::vector<std::string> notes;
    const DataSet data = LoadDataSet(dir.Path(), notes);
    const auto texts = FormatSources(data);
    EXPECT_EQ(texts.count("events/events.tsv"), 1u);
  }
}

}  // namespace
}  // namespace temporama::kit
