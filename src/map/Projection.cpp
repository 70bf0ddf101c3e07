/*
 * Maps latitude and west-positive longitude to map pixels by a linear scale from the view's edges,
 * which SetUpView must derive before Project, ProjectPoint or IconPosition give meaningful
 * results. IconPosition builds on ProjectPoint, which feeds the state's view and map size to
 * Project. RoundHalfEven and the integer ClampValue round the same way when a fractional value is
 * stored to an int.
 */
#include "map/Projection.h"

#include <algorithm>
#include <cmath>

namespace temporama {

int RoundHalfEven(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamping first keeps the cast defined, because converting an out-of-range double to int is
  // undefined behaviour.
  v = std::clamp(v, -2147483648.0, 2147483647.0);
  return static_cast<int>(std::nearbyint(v));  // default rounding mode: to nearest, ties to even
}

MapSize MapSizeFor(int screenHeight) {
  MapSize m;
  // For a screen 768 high, scale is 1.6, giving a map 1022 by 734.4 on a surface 1024 wide.
  m.scale = static_cast<float>(screenHeight / 480.0);
  m.width = 640.0f * m.scale - 2.0f;
  m.height = 459.0f * m.scale;
  m.surfaceWidth = static_cast<int>(std::ceil(640 * m.scale));
  return m;
}

void SetUpView(ViewState& view) {
  view.EdgeWest = view.ViewLeftLon;
  // Longitudes grow westward, so the east edge lies the span below the left one: left 10 and span
  // 40 give east -30.
  view.EdgeEast = view.ViewLeftLon - view.ViewLonSpan;
  view.EdgeNorth = view.ViewTopLat;
  view.EdgeSouth = view.ViewTopLat - view.ViewLatSpan;
}

namespace {
// Pixel coordinates are 16-bit; far-off values (only from absurd latitudes
// or longitudes) are held at the Integer range instead of wrapping.
int ToPixel(double v) {
  if (!std::isfinite(v)) return v > 0 ? 32767 : -32768;
  return static_cast<int>(std::clamp(std::floor(v), -32768.0, 32767.0));
}
}  // namespace

Projected Project(const ViewState& v, double mapWidth, double mapHeight, double lat, double lon) {
  Projected p;
  // NaN fails every comparison with an edge, so it is tested on its own to count as off view.
  p.offView = lat < v.EdgeSouth || lat > v.EdgeNorth || lon > v.EdgeWest || lon < v.EdgeEast || std::isnan(lat) ||
              std::isnan(lon);
  // With west edge 10, span 40 and width 1022, longitude 0 gives 255.5, which ToPixel floors to
  // 255.
  double x = (v.EdgeWest - lon) * mapWidth / v.ViewLonSpan;
  const double y = (v.EdgeNorth - lat) * mapHeight / v.ViewLatSpan;
  if (x > 32000) x = 3000;
  p.x = ToPixel(x);
  p.y = ToPixel(y);
  return p;
}

Projected ProjectPoint(const State& state, double lat, double lon) {
  return Project(state.view, state.display.MapWidth, state.display.MapHeight, lat, lon);
}

Projected IconPosition(const State& state, double lat, double lon, int mode) {
  Projected p = ProjectPoint(state, lat, lon);
  if (mode != 1) {
    p.x -= 8;
    p.y -= 8;
  }
  p.x = std::max(p.x, 0);
  p.y = std::max(p.y, 0);
  return p;
}

double ClampValue(double& v, double low, double high) {
  if (v < low) v = low;
  if (v > high) v = high;
  return v;
}

int ClampValue(int& v, double low, double high) {
  double d = v;
  ClampValue(d, low, high);
  // Fractional bounds round half to even, so a clamp to 734.4 stores 734.
  v = RoundHalfEven(d);
  return v;
}

int PointInBox(double x, double y, double left, double top, double right, double bottom) {
  return (left <= x && x <= right && top <= y && y <= bottom) ? 1 : 0;
}

int BoxesOverlap(double x0, double y0, double x1, double y1, double ax, double ay, double bx, double by) {
  return (x0 <= std::max(ax, bx) && x1 >= std::min(ax, bx) && y0 <= std::max(ay, by) && y1 >= std::min(ay, by)) ? 1 : 0;
}

}  // namespace temporama
