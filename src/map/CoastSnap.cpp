#include <cstdlib>

#include "map/BorderTables.h"
#include "map/Projection.h"

namespace temporama {

namespace {

std::int16_t ToInteger(double v) {
  const int r = RoundHalfEven(v);
  return static_cast<std::int16_t>(r < -32768 ? -32768 : (r > 32767 ? 32767 : r));
}

}  // namespace

void SnapToCoast(const Surface& surface, Rgb sea, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                 std::int16_t& y2) {
  const std::int16_t initial[4] = {x1, y1, x2, y2};

  const bool alongX = std::abs(x2 - x1) > std::abs(y2 - y1);
  const int s0 = alongX ? x1 : y1;
  const int s1 = alongX ? x2 : y2;
  const int step = s0 > s1 ? -1 : 1;
  // The walk goes up to 20 pixels beyond point 2; its far end is fixed now.
  const int last = s1 + 20 * step;

  bool landMet = false;
  double lastSeaX = x1, lastSeaY = y1;  // the first probe is point 1 itself
  for (int t = s0;; t += step) {
    // The slope follows point 1 when it has moved.
    const double m = (s0 == s1 || x1 == x2) ? 0.0 : static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
    double px, py;
    if (alongX) {
      px = t;
      py = y1 + m * (t - x1);
    } else {
      py = t;
      px = m == 0 ? x1 : x1 + (t - y1) / m;
    }
    // The probe's pixel is the one its end would be moved to.
    const bool probeIsSea = surface.Pixel(RoundHalfEven(px), RoundHalfEven(py)) == sea;
    const bool startIsSea = surface.Pixel(x1, y1) == sea;
    if (probeIsSea) {
      if (landMet || !startIsSea) {
        x2 = ToInteger(px);
        y2 = ToInteger(py);
        break;
      }
      lastSeaX = px;
      lastSeaY = py;
    } else if (!landMet && startIsSea) {
      x1 = ToInteger(lastSeaX);
      y1 = ToInteger(lastSeaY);
      landMet = true;
    }
    if (t == last) break;
  }

  // A snap that would make the segment more than three times longer along
  // its major axis found the wrong coast: keep the segment as it was.
  const int snapped = std::abs(x2 - x1) > std::abs(y2 - y1) ? std::abs(x2 - x1) : std::abs(y2 - y1);
  if (snapped > 3 * std::abs(s1 - s0)) {
    x1 = initial[0];
    y1 = initial[1];
    x2 = initial[2];
    y2 = initial[3];
  }
}

std::int16_t SnapCoastSegment(const Surface& surface, Rgb sea, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                              std::int16_t& y2) {
  SnapToCoast(surface, sea, x1, y1, x2, y2);
  // Drawn in black, a coast segment gives its end pixel back to the sea. A
  // walk that found no sea (a small map, a coast turned away) leaves the end
  // on land: the mark goes, or it would punch a hole of sea into the land.
  return surface.Pixel(x2, y2) == sea ? 1 : 0;
}

}  // namespace temporama
