#pragma once
#include "atlas/State.h"

namespace temporama {

// A point in map pixels: x to the right, y downward from the map's top-left.
struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A projected point and whether it lies outside the view (points on an edge
// are inside). It converts to the bare pixel for callers that need no flag.
struct Projected : PixelPoint {
  bool offView = false;
};

// The map's size at a screen height, worked out in single precision as the
// program does at start-up: scale = height / 480, the map 640 * scale - 2
// by 459 * scale pixels (not rounded), on a surface ceil(640 * scale) wide.
struct MapSize {
  float scale = 1.0f;
  double width = 638, height = 459;
  int surfaceWidth = 640;
};
MapSize MapSizeFor(int screenHeight);

// Computes the view's derived edges from its top, left and spans.
void SetUpView(ViewState& view);

// Equirectangular projection of a latitude and a west-positive longitude to
// pixels of a map of mapWidth x mapHeight showing the view, rounded down.
Projected Project(const ViewState& view, double mapWidth, double mapHeight, double lat, double lon);

// Project for the state's view and map size.
Projected ProjectPoint(const State& state, double lat, double lon);

// Top-left corner of a 16 x 16 marker for a place: centred on it unless
// mode is 1; negative coordinates become 0. Off view as the place is.
Projected IconPosition(const State& state, double lat, double lon, int mode);

// Clamps v into [low, high] (low first), stores it back and returns it.
double ClampValue(double& v, double low, double high);
int ClampValue(int& v, double low, double high);

// 1 when left <= x <= right and top <= y <= bottom, else 0.
int PointInBox(double x, double y, double left, double top, double right, double bottom);

// 1 when the box (x0, y0)-(x1, y1), taken as ordered, overlaps the box
// spanned by corners (ax, ay) and (bx, by) in either order; touching counts.
int BoxesOverlap(double x0, double y0, double x1, double y1, double ax, double ay, double bx, double by);

// Rounds to the nearest integer, halves to the even neighbour: the rule for
// storing a fractional number into an Integer.
int RoundHalfEven(double v);

}  // namespace temporama
