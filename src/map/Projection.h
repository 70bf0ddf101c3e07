#pragma once
#include "atlas/State.h"

namespace temporama {

// A point in map pixels: x to the right, y downward from the map's top-left.
struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Computes the view's derived edges from its top, left and spans.
void SetUpView(ViewState& view);

// Equirectangular projection of a latitude and a west-positive longitude to
// map pixels, rounded down; sets view.OffView to 1 when the point lies
// outside the view (points on an edge are inside).
PixelPoint ProjectPoint(State& state, double lat, double lon);

// Top-left corner of a 16 x 16 marker for a place: centred on it unless
// mode is 1; negative coordinates become 0. Sets OffView like ProjectPoint.
PixelPoint IconPosition(State& state, double lat, double lon, int mode);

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
