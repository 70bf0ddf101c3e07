#include "map/BorderTables.h"

#include <algorithm>
#include <vector>

#include "map/BaseMap.h"
#include "map/Projection.h"

namespace temporama {

namespace {

constexpr RowLimits kMainLimits = kBorderTableLimits[kMainTable];
constexpr RowLimits kAmericaLimits = kBorderTableLimits[kAmericaTable];
constexpr RowLimits kRestLimits = kBorderTableLimits[kRestTable];
constexpr RowLimits kAsiaLimits = kBorderTableLimits[kAsiaTable];

bool IsFree(const BorderTableStore& t, int row) { return t.Table[static_cast<std::size_t>(row)][0] == kFreeBorderRow; }

// The row a new segment goes to: just above the high-water row, freeing an
// expired row when the search passes it. fullAt means the table is full.
int FindRow(BorderTableStore& t, RowLimits limits, double expiredBefore) {
  int d = t.Top;
  if (d < 1 || d > limits.restartAbove) d = 1;
  while (!IsFree(t, d) && d < limits.fullAt) {
    if (t.Dates[static_cast<std::size_t>(d)][1] < expiredBefore) {
      t.Table[static_cast<std::size_t>(d)][0] = kFreeBorderRow;
    } else {
      ++d;
    }
  }
  return d;
}

struct Segment {
  double from, until;
  std::int16_t x1, y1, x2, y2, coast;
};

void WriteRow(BorderTableStore& t, int row, const Segment& s) {
  t.Top = std::max(t.Top, row);
  const auto r = static_cast<std::size_t>(row);
  t.Dates[r] = {s.from, s.until};
  t.Table[r] = {s.x1, s.y1, s.x2, s.y2, s.coast};
}

// Stores the segment in a regional table; false (after the message) when
// the table is full.
bool StoreRegional(Atlas& atlas, BorderTableStore& t, RowLimits limits, const Segment& s, double expiredBefore,
                   const char* fullMessage) {
  const int row = FindRow(t, limits, expiredBefore);
  if (row == limits.fullAt) {
    atlas.ui.MessageBox(fullMessage);
    return false;
  }
  WriteRow(t, row, s);
  return true;
}

bool LiveAt(const BorderTableStore& t, int row, double date) {
  const auto r = static_cast<std::size_t>(row);
  return !IsFree(t, row) && t.Dates[r][0] <= date && date <= t.Dates[r][1];
}

// Adds the rows of `t` live at `date` whose segment touches the rectangle.
void CollectTable(const BorderTableStore& t, int x1, int y1, int x2, int y2, double date,
                  std::vector<BorderSegment>& out) {
  const int top = std::min(t.Top, t.Rows());
  for (int row = 1; row <= top; ++row) {
    const auto& s = t.Table[static_cast<std::size_t>(row)];
    // BoxesOverlap in whole numbers, tested first: most rows lie elsewhere.
    if (x1 > std::max(s[0], s[2]) || x2 < std::min(s[0], s[2]) || y1 > std::max(s[1], s[3]) ||
        y2 < std::min(s[1], s[3]))
      continue;
    if (LiveAt(t, row, date)) out.push_back(s);
  }
}

}  // namespace

TableChoice TablesForSegment(int minX, int minY, int maxX, int maxY, double s) {
  const double v = kSplitColumn * s;
  TableChoice c;
  c.takes[kMainTable] = minY < kTopBandEnd * s && minX < kAsiaColumn * s && maxX > v;
  c.takes[kAmericaTable] = minX <= v;
  c.takes[kRestTable] = maxY >= kRestBandTop * s && minX < kAsiaColumn * s && maxX >= v;
  c.takes[kAsiaTable] = maxX >= kAsiaColumn * s;
  return c;
}

void ResetBorderTables(TablesState& tables) {
  for (BorderTableStore* t : {&tables.Border, &tables.America, &tables.Rest, &tables.Asia}) {
    for (int row = 1; row <= t->Rows(); ++row) t->Table[static_cast<std::size_t>(row)][0] = kFreeBorderRow;
    t->Top = -1;
  }
  tables.BorderTableSwitch = 1;
}

bool ReadTrackRecord(Atlas& atlas, int n) {
  const RecordFile& file = atlas.files.TrackFile;
  if (n < 1 || n > file.Count()) return false;
  TrackRecord record;
  if (!file.ReadRecord(n, record)) return false;
  if (atlas.state.files.RecordsScrambled) UnscrambleTrack(record);
  atlas.state.player.CurTrack = record;
  return true;
}

void TakeTrackRecords(Atlas& atlas, double clock) {
  State& state = atlas.state;
  PlayerState& player = state.player;
  TablesState& tables = state.tables;
  const RecordFile& file = atlas.files.TrackFile;
  const double expiredBefore = clock - player.TimeStep;

  while (player.TrackRecordNo >= 1 && player.TrackRecordNo <= file.Count() &&
         player.CurTrack.FromDate <= clock + 0.001) {
    const TrackRecord& cur = player.CurTrack;
    if (cur.UntilDate >= expiredBefore) {
      const PixelPoint p1 = ProjectPoint(state, cur.Lat1, cur.Lon1);
      const PixelPoint p2 = ProjectPoint(state, cur.Lat2, cur.Lon2);
      const int minX = std::min(p1.x, p2.x), maxX = std::max(p1.x, p2.x);
      const int minY = std::min(p1.y, p2.y), maxY = std::max(p1.y, p2.y);
      const bool onMap = !(maxX < 0 || minX > state.display.MapWidth || maxY < 0 || minY > state.display.MapHeight);
      if (onMap) {
        // ProjectPoint keeps coordinates within the 16-bit range.
        Segment seg{cur.FromDate,
                    cur.UntilDate,
                    static_cast<std::int16_t>(p1.x),
                    static_cast<std::int16_t>(p1.y),
                    static_cast<std::int16_t>(p2.x),
                    static_cast<std::int16_t>(p2.y),
                    cur.CoastFlag};
        if (cur.CoastFlag == 1)
          seg.coast = SnapCoastSegment(atlas.MapSurface(), state.display.SeaColour, seg.x1, seg.y1, seg.x2, seg.y2);

        // The table tests use the bounds before snapping.
        const TableChoice to = TablesForSegment(minX, minY, maxX, maxY, state.display.ScreenScale);
        if (to.takes[kMainTable]) {
          int row = FindRow(tables.Border, kMainLimits, expiredBefore);
          // The main table overwrites its last row when full.
          if (row == kMainLimits.fullAt) atlas.ui.MessageBox("border table full");
          Segment main = seg;
          main.coast = seg.coast != 0 ? 1 : 0;
          WriteRow(tables.Border, row, main);
        }
        bool stored = true;
        if (to.takes[kAmericaTable])
          stored = StoreRegional(atlas, tables.America, kAmericaLimits, seg, expiredBefore, "America full");
        if (stored && to.takes[kRestTable])
          stored = StoreRegional(atlas, tables.Rest, kRestLimits, seg, expiredBefore, "Rest full");
        if (stored && to.takes[kAsiaTable])
          StoreRegional(atlas, tables.Asia, kAsiaLimits, seg, expiredBefore, "Asia full");
      }
    }
    ++player.TrackRecordNo;
    if (!ReadTrackRecord(atlas, player.TrackRecordNo)) break;
  }
}

std::vector<BorderSegment> BordersAt(const State& state, int x1, int y1, int x2, int y2, double date) {
  const TablesState& tables = state.tables;
  const double s = state.display.ScreenScale;
  const double v = kSplitColumn * s, asia = kAsiaColumn * s;
  std::vector<BorderSegment> out;
  // The main table also holds the top band's segments kept in the regional
  // tables; a box reaching across the split column there takes it.
  if (y1 < kTopBandEnd * s && x1 < asia && x2 > v) CollectTable(tables.Border, x1, y1, x2, y2, date, out);
  if (x1 <= v) CollectTable(tables.America, x1, y1, x2, y2, date, out);
  if (x2 < v) return out;
  if ((y1 >= kRestBandTop * s || y2 >= kRestBandTop * s) && x1 < asia)
    CollectTable(tables.Rest, x1, y1, x2, y2, date, out);
  if (x2 < asia) return out;
  CollectTable(tables.Asia, x1, y1, x2, y2, date, out);
  return out;
}

void DrawBorderSegments(Atlas& atlas, const std::vector<BorderSegment>& segments, int colour) {
  Surface& surface = atlas.MapSurface();
  for (const BorderSegment& s : segments) {
    DrawMapLine(atlas, colour, s[0], s[1], s[2], s[3]);
    // A black border must not cut the coast it was snapped to.
    if (colour != 9 && s[4] == 1) surface.SetPixel(s[2], s[3], atlas.state.display.SeaColour);
  }
}

void DrawBorders(Atlas& atlas, int x1, int y1, int x2, int y2, int colour, double date) {
  DrawBorderSegments(atlas, BordersAt(atlas.state, x1, y1, x2, y2, date), colour);
}

}  // namespace temporama
