#pragma once
#include <vector>

#include "import/Boundaries.h"
#include "import/GeoJson.h"
#include "import/LabelGrid.h"

namespace temporama::import {

// A border polyline ready for the track table: `coast` when its last point
// lies on the coast (the program snaps that end to the sea).
struct BorderLine {
  std::vector<LonLat> points;
  bool coast = false;
};

// Simplifies traced borders, keeping every end where it is so that borders
// meeting at a junction still meet. A border with a coast end is turned so
// that the coast end comes last, and that end is moved a little out into the
// water, for the program to cut back to the coast; one with two coast ends
// is cut in two halves, each ending at its coast.
// Borders reaching west of `westLon` are simplified to `westTolerancePx`.
// No segment is left running over the water of `water` (the grid itself
// when null) away from its ends: the program cuts a coast segment at the
// first water on it.
std::vector<BorderLine> SimplifyBorders(const std::vector<CornerLine>& traced, const LabelGrid& grid,
                                        double tolerancePx, double westTolerancePx = 0, double westLon = -180,
                                        const LabelGrid* water = nullptr);

// One track record: a border segment with its period.
struct TrackSegment {
  double from = 0, until = 0;
  LonLat a, b;
  bool coast = false;  // the segment's point b lies on the coast
};

// One slice's borders with their period.
struct SliceBorders {
  double from = 0, until = 0;
  std::vector<BorderLine> lines;
};

// Track segments of all slices in from order: a segment that a slice repeats
// exactly (same ends, same direction, same coast flag) from the slice before
// extends that record instead of starting a new one.
std::vector<TrackSegment> MergeSlices(const std::vector<SliceBorders>& slices);

// A row of a borders table: consecutive segments of one line with one period.
struct TrackRow {
  double from = 0, until = 0;
  bool coast = false;
  std::vector<LonLat> points;
};
// Chains segments back into rows: a segment joins the row before it when it
// starts where that row ends, has the same period and the row does not end
// on the coast. The compiler splits rows into the same segments again.
std::vector<TrackRow> ChainSegments(const std::vector<TrackSegment>& segments);

}  // namespace temporama::import
