#pragma once
#include <string>
#include <vector>

#include "import/Borders.h"

namespace temporama::import {

// What happened to the four border tables in one simulated run.
struct TableRun {
  static constexpr int kTables = 4;  // main, west, south-middle, east
  int highWater[kTables] = {-1, -1, -1, -1};
  int full[kTables] = {0, 0, 0, 0};  // table-full messages
  double firstFullDate[kTables] = {0, 0, 0, 0};
  bool Overflowed() const { return full[0] + full[1] + full[2] + full[3] > 0; }
};

const char* TableName(int table);

// Takes the track records into the four border tables as the script player
// does (intake by date, expiry against the clock minus the time step, the
// regional tests in pixels of the given screen height, the row search with
// its high-water row), for a run from `start` to 1997.
TableRun SimulateTables(const std::vector<TrackSegment>& records, double start, int screenHeight);

}  // namespace temporama::import
