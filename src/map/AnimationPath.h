#pragma once
#include "atlas/State.h"

namespace temporama {

// Cuts an animation path (top-left corners of a 16 x 16 picture) and its
// time span to the part inside the map area; true when the path never
// enters it (off view).
bool ClipAnimationPath(const State& state, double& t0, double& t1, int& x0, int& x1, int& y0, int& y1);

// The time at which a path from `start` to `end` along one axis over t0..t1
// reaches coordinate c; 99999 when start equals end.
double TimeAtCoordinate(double t0, double t1, double c, double start, double end);

}  // namespace temporama
