/*
 * Feeds random bytes to the base-map build, the water-line steps and the track intake, and checks
 * that nothing crashes or hangs. Each of the twelve rounds writes the two base-map files and a
 * water-line file into a fresh folder, then builds and draws. Every message must name a file or
 * the screen driver, and the table counts must stay within their limits. The same atlas then reads
 * track records from memory and draws borders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "map/BaseMap.h"
#include "map/BorderTables.h"
#include "map/MapTestSupport.h"
#include "map/Projection.h"

namespace temporama {
namespace {

using maptest::MapAtlas;
using maptest::TempDir;

std::vector<std::uint8_t> RandomBytes(std::mt19937& rng, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

// Base-map and track files of random bytes and odd lengths: the build and
// the intake finish, and every message names the file it is about.
TEST(DamagedFiles, RandomBytesNeitherCrashNorHang) {
  // A fixed seed makes every round repeat exactly, so a failure can be reproduced.
  std::mt19937 rng(2024);
  for (int round = 0; round < 12; ++round) {
    TempDir dir;
    MapAtlas m;
    SetUpView(m.atlas.state.view);
    m.atlas.state.files.DataDir = dir.Dir();
    // The lengths are empty, shorter than one 16-byte unit, 40 units plus nine spare bytes, and
    // exactly 97 units.
    const std::size_t lengths[] = {0, 7, 16 * 40 + 9, 16 * 97};
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + "history5.dat", RandomBytes(rng, lengths[round % 4])));
    // Offsetting the index by one means the two files never have the same length in a round, and
    // the twelve rounds go through each pairing three times.
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + "history6.dat", RandomBytes(rng, lengths[(round + 1) % 4])));
    // 2800 + round bytes leaves between 0 and 11 bytes over a whole number of 28-byte units.
    ASSERT_TRUE(WriteWholeFile(dir.Dir() + "history7.dat", RandomBytes(rng, 28 * 100 + round)));
    BuildBaseMap(m.atlas);
    WaterLineList(m.atlas, 0);
    DrawWaterLines(m.atlas);
    WaterLineList(m.atlas, 2);
    for (const std::string& message : m.ui.messages) {
      const bool namesAFile = message.find(".dat") != std::string::npos ||
                              message.find("screen driver") != std::string::npos ||
                              message.find("Windows VGA") != std::string::npos;
      EXPECT_TRUE(namesAFile) << message;
    }
    EXPECT_LE(m.atlas.state.tables.WaterLineCount, 160);

    // Track records of random bytes: taken or skipped, never stored off the tables.
    ResetBorderTables(m.atlas.state.tables);
    m.atlas.files.TrackFile.OpenFrom(std::make_unique<MemoryByteSource>(RandomBytes(rng, 26 * 200)));
    // With the date this large, TakeTrackRecords is asked for records up to a point beyond any
    // date the random records can plausibly hold.
    m.atlas.state.player.CurrentDate = 1e30;
    m.atlas.state.player.TimeStep = 10;
    ReadTrackRecord(m.atlas, 1);
    m.atlas.state.player.TrackRecordNo = 1;
    TakeTrackRecords(m.atlas, m.atlas.state.player.CurrentDate);
    EXPECT_LE(m.atlas.state.tables.Border.Top, 1000);
    EXPECT_LE(m.atlas.state.tables.Asia.Top, 399);
    DrawBorders(m.atlas, 0, 0, 638, 459, 0, 1e30);
  }
}

}  // namespace
}  // namespace temporama
