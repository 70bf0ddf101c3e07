#include "map/AnimationPath.h"

#include "map/Projection.h"

namespace temporama {

double TimeAtCoordinate(double t0, double t1, double c, double start, double end) {
  if (start == end) return 99999;
  return t0 + (t1 - t0) * (c - start) / (end - start);
}

namespace {

// 1 when the path lies wholly on one side outside the allowed area.
bool Outside(int x0, int x1, int y0, int y1, double maxX, double maxY) {
  return (x0 < 0 && x1 < 0) || (x0 > maxX && x1 > maxX) || (y0 < 0 && y1 < 0) || (y0 > maxY && y1 > maxY);
}

}  // namespace

bool ClipAnimationPath(const State& state, double& t0, double& t1, int& x0, int& x1, int& y0, int& y1) {
  // The allowed area for the picture's top-left corner keeps all of its
  // 16 x 16 pixels on the map.
  const double maxX = state.display.MapWidth - 15, maxY = state.display.MapHeight - 15;
  if (!Outside(x0, x1, y0, y1, maxX, maxY)) {
    // Each step moves one end onto an edge, at the time the unclipped motion
    // passes it, so the picture keeps its speed.
    auto slope = [&] { return x1 == x0 ? 999999.0 : static_cast<double>(y1 - y0) / static_cast<double>(x1 - x0); };
    // x along the path at a given y; a level path has the same x everywhere.
    auto xAt = [](int xFrom, double dy, double m) { return m == 0 ? xFrom : RoundHalfEven(xFrom + dy / m); };
    double m;

    for (double edge : {0.0, maxX}) {
      m = slope();
      if (edge == 0 ? x0 < 0 : x0 > maxX) {
        t0 = TimeAtCoordinate(t0, t1, edge, x0, x1);
        x0 = RoundHalfEven(edge);
        y0 = RoundHalfEven(y1 - m * (x1 - x0));
      }
    }
    for (double edge : {0.0, maxX}) {
      m = slope();
      if (edge == 0 ? x1 < 0 : x1 > maxX) {
        t1 = TimeAtCoordinate(t0, t1, edge, x0, x1);
        x1 = RoundHalfEven(edge);
        y1 = RoundHalfEven(y0 + m * (x1 - x0));
      }
    }
    for (double edge : {0.0, maxY}) {
      m = slope();
      if (edge == 0 ? y0 < 0 : y0 > maxY) {
        t0 = TimeAtCoordinate(t0, t1, edge, y0, y1);
        y0 = RoundHalfEven(edge);
        x0 = xAt(x1, -(y1 - y0), m);
      }
    }
    for (double edge : {0.0, maxY}) {
      m = slope();
      if (edge == 0 ? y1 < 0 : y1 > maxY) {
        t1 = TimeAtCoordinate(t0, t1, edge, y0, y1);
        y1 = RoundHalfEven(edge);
        x1 = xAt(x0, y1 - y0, m);
      }
    }
  }

  if (t0 == t1) t1 += 0.01;  // so that a speed can always be computed
  return Outside(x0, x1, y0, y1, maxX, maxY);
}

}  // namespace temporama
