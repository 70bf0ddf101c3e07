// A coast file whose first cell header points beyond the file: the build
// reports it with the file's name and draws on, whatever the pointer holds.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "map/BaseMap.h"
#include "map/MapTestSupport.h"
#include "map/Projection.h"

namespace temporama {
namespace {

using maptest::MapAtlas;
using maptest::TempDir;

// One header record whose "next header" field (B) is `next`.
std::vector<std::uint8_t> OneHeader(float next) {
  std::vector<std::uint8_t> bytes(CoastRecord::kLength);
  Encode(CoastRecord{0, next, 0, 0}, bytes.data());
  return bytes;
}

std::vector<std::string> BuildMessages(const std::vector<std::uint8_t>& coast) {
  TempDir dir;
  MapAtlas m;
  SetUpView(m.atlas.state.view);
  m.atlas.state.files.DataDir = dir.Dir();
  EXPECT_TRUE(WriteWholeFile(dir.Dir() + "history6.dat", coast));
  BuildBaseMap(m.atlas);
  return m.ui.messages;
}

TEST(CoastHeader, PointerBeyondTheFileIsReported) {
  const std::string past = "history6.dat: the header of cell 1 (record 1) points past the end of the file.";
  const std::string notLater = "history6.dat: the header of cell 1 (record 1) does not point to a later record.";
  // Found by fuzzing: nine bytes (a record more than half present) whose
  // pointer is 1.58e29, beyond any whole number the reader can hold.
  const std::vector<std::uint8_t> fuzzed = {0x41, 0x00, 0x00, 0xa0, 0x41, 0x00, 0x00, 0x70, 0x41};
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"the fuzzed file", fuzzed, past},
      {"one past the end", OneHeader(3), past},
      {"just beyond the largest 64-bit number", OneHeader(9.3e18f), past},
      {"the largest float", OneHeader(std::numeric_limits<float>::max()), past},
      {"infinity", OneHeader(std::numeric_limits<float>::infinity()), notLater},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> messages = BuildMessages(c.bytes);
    bool found = false;
    for (const std::string& m : messages) found = found || m.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": " << ::testing::PrintToString(messages);
  }
}

}  // namespace
}  // namespace temporama
