#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "atlas/Atlas.h"

namespace temporama {

// The four border tables in the order TableChoice and kBorderTableLimits
// list them: the main one (the top band across the split column), the
// Americas, the rest of the west and middle, and Asia.
enum BorderTable : int { kMainTable, kAmericaTable, kRestTable, kAsiaTable, kBorderTables };

// The tables' bounds in pixels of the 480-line map, scaled with the map:
// the split column between the west and the middle, the column where Asia
// begins, the bottom of the top band the main table serves, and the top of
// the rest table's band (one row above, so that the two overlap).
inline constexpr double kSplitColumn = 275, kAsiaColumn = 400, kTopBandEnd = 110, kRestBandTop = 109;

// Which tables take a segment whose ends project to pixels within
// minX..maxX, minY..maxY (before any snapping), at a screen scale.
struct TableChoice {
  bool takes[kBorderTables] = {};
};
TableChoice TablesForSegment(int minX, int minY, int maxX, int maxY, double scale);

// A table's search limits: above `restartAbove` the search for a free row
// starts again at row 1; reaching `fullAt` means the table is full.
struct RowLimits {
  int restartAbove;
  int fullAt;
};
inline constexpr RowLimits kBorderTableLimits[kBorderTables] = {{997, 1000}, {297, 300}, {647, 650}, {397, 400}};

// Marks every row of the four border tables free and their high-water rows
// -1; selects table set 1.
void ResetBorderTables(TablesState& tables);

// Reads track record n into CurTrack, restoring point 1 while
// RecordsScrambled is set. False when the record is not in the file.
bool ReadTrackRecord(Atlas& atlas, int n);

// Moves every track record due by `clock` (the run's clock, or on the first
// tick the date of the event about to be played) into the border tables,
// snapping coast-flagged segments, with the full-table messages.
void TakeTrackRecords(Atlas& atlas, double clock);

// Draws the segments live at `date` that touch the rectangle, in standard
// colour `colour`; in a colour other than 9 the end pixel of each
// coast-flagged row drawn is set back to SeaColour.
void DrawBorders(Atlas& atlas, int x1, int y1, int x2, int y2, int colour, double date);

// DrawBorders in two steps, for drawing the same segments twice (before and
// after a fill) with one look through the tables: the segments as the
// tables hold them (x1, y1, x2, y2, coast flag), in drawing order, and the
// drawing of them.
using BorderSegment = std::array<std::int16_t, 5>;
std::vector<BorderSegment> BordersAt(const State& state, int x1, int y1, int x2, int y2, double date);
void DrawBorderSegments(Atlas& atlas, const std::vector<BorderSegment>& segments, int colour);

// Moves the ends of a segment so that it runs from the last sea pixel before
// the land to the first sea pixel after it; gives up when that would make
// it more than three times longer.
void SnapToCoast(const Surface& surface, Rgb sea, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                 std::int16_t& y2);

// Snaps a coast-flagged segment as the tables take it and returns the flag
// they keep: 1, or 0 when its end stayed on land (a walk that found no sea).
std::int16_t SnapCoastSegment(const Surface& surface, Rgb sea, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                              std::int16_t& y2);

}  // namespace temporama
