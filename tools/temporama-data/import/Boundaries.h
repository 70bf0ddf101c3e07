#pragma once
#include <cstdint>
#include <vector>

#include "import/LabelGrid.h"

namespace temporama::import {

// A polyline along cell edges of a LabelGrid, as cell corners (i, j).
struct CornerLine {
  std::vector<std::pair<int, int>> corners;
  bool closed = false;               // first corner == last corner, no node on it
  bool startsAtWater = false;        // the first corner touches a water cell
  bool endsAtWater = false;          // the last corner touches a water cell
  std::int32_t left = 0, right = 0;  // labels on the two sides (smaller first)
};

enum class BoundaryKind {
  Coast,    // between land (label >= 0) and water
  Borders,  // between two different land labels
};

// Traces the boundaries of one kind as polylines that run from node to node.
// Nodes are the corners where the polylines meet or end: where the number of
// boundary edges is not 2, where three labels meet, and for borders where a
// border reaches water (so that every border ends exactly on the coast).
// Boundaries without a node are closed loops starting at their smallest
// corner. The order is deterministic: by first corner, row by row.
std::vector<CornerLine> TraceBoundaries(const LabelGrid& grid, BoundaryKind kind);

}  // namespace temporama::import
