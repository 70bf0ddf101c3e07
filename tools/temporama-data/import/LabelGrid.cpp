/*
 * Implements LabelGrid, a row-major grid of int32 labels anchored at its west and north edges,
 * along with three ways of writing to or reading it: polygon scan conversion, line burning and
 * connected components. PolygonSpans turns a polygon into per-row cell ranges using the even-odd
 * rule over all of its rings. RasterizePolygon writes a label into the cells that
 * ForCellsInPolygon visits. FindComponents groups 4-connected cells with equal labels using the
 * shared breadth-first walk.
 */
#include "import/LabelGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "import/GridWalk.h"

namespace temporama::import {

LabelGrid::LabelGrid(double r, int w, int h)
    : res(r), width(w), height(h), cells(static_cast<std::size_t>(w) * h, kWater) {}

LabelGrid LabelGrid::World(double r) {
  return LabelGrid(r, static_cast<int>(std::lround(360 / r)),
                   static_cast<int>(std::lround((kTopLat - kBottomLat) / r)));
}

// Uses floor, so a point west or north of the grid gets a negative index, which callers must check
// with Inside. With res 0.05, lon = west + 0.12 gives column 2.
int LabelGrid::Column(double lon) const { return static_cast<int>(std::floor((lon - west) / res)); }
int LabelGrid::Row(double lat) const { return static_cast<int>(std::floor((north - lat) / res)); }

std::vector<std::pair<int, std::pair<int, int>>> PolygonSpans(const LabelGrid& grid, const Polygon& polygon) {
  // Crossings of every edge with the rows of cell centres it spans.
  std::vector<std::pair<int, double>> crossings;
  for (const Ring& ring : polygon) {
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
      const LonLat& a = ring[k];
      const LonLat& b = ring[(k + 1) % n];
      // A horizontal edge never crosses a row of cell centres under the half-open rule, so it is
      // skipped.
      if (a.lat == b.lat) continue;
      // Row centre y_j = north - (j + 0.5) res lies in [min, max) of the edge.
      const double lo = std::min(a.lat, b.lat), hi = std::max(a.lat, b.lat);
      // A centre y_j = north - (j + 0.5) res lies at or below hi when j >= (north - hi)/res - 0.5.
      // With north 90, res 1 and an edge from lat 10 to 12.5, jFirst is 77, whose centre 12.5
      // equals hi and is rejected at the check below, and jLast is 79.
      int jFirst = static_cast<int>(std::ceil((grid.north - hi) / grid.res - 0.5));
      int jLast = static_cast<int>(std::floor((grid.north - lo) / grid.res - 0.5));
      jFirst = std::max(jFirst, 0);
      jLast = std::min(jLast, grid.height - 1);
      for (int j = jFirst; j <= jLast; ++j) {
        const double y = grid.CentreLat(j);
        if (!(y >= lo && y < hi)) continue;
        const double t = (y - a.lat) / (b.lat - a.lat);
        crossings.emplace_back(j, a.lon + t * (b.lon - a.lon));
      }
    }
  }
  // Sorting by row and then by longitude makes consecutive pairs the in/out crossings of one row,
  // with holes handled by even-odd.
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<int, std::pair<int, int>>> spans;
  for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
    if (crossings[k].first != crossings[k + 1].first) {
      // Together with k += 2 this moves ahead by one crossing. At k == 0 the unsigned wrap-around
      // still lands on 1.
      --k;  // odd count on a row (degenerate ring): resynchronise
      continue;
    }
    // Cells whose centre x lies in [xa, xb).
    int i0 = static_cast<int>(std::ceil((crossings[k].second - grid.west) / grid.res - 0.5));
    int i1 = static_cast<int>(std::ceil((crossings[k + 1].second - grid.west) / grid.res - 0.5));
    i0 = std::max(i0, 0);
    i1 = std::min(i1, grid.width);
    if (i0 < i1) spans.push_back({crossings[k].first, {i0, i1}});
  }
  return spans;
}

void RasterizePolygon(LabelGrid& grid, const Polygon& polygon, std::int32_t label) {
  ForCellsInPolygon(grid, polygon, [&](int i, int j) { grid.At(i, j) = label; });
}

// Bresenham's line over all octants, with both end cells included. Steps off the grid are skipped
// but the walk goes on, so a line that is partly off the grid still burns its inside part.
void BurnLine(LabelGrid& grid, LonLat a, LonLat b, std::int32_t label) {
  int x0 = grid.Column(a.lon), y0 = grid.Row(a.lat), x1 = grid.Column(b.lon), y1 = grid.Row(b.lat);
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (grid.Inside(x0, y0)) grid.At(x0, y0) = label;
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Every cell, water included, gets a component. Ids are numbered by the row-major order of each
// component's first cell and index the label and size arrays.
Components FindComponents(const LabelGrid& grid) {
  Components c;
  c.component.assign(grid.cells.size(), -1);
  auto componentOf = [&](GridCell cell) -> std::int32_t& {
    return c.component[static_cast<std::size_t>(cell.y) * grid.width + cell.x];
  };
  std::deque<GridCell> queue;
  for (int j = 0; j < grid.height; ++j)
    for (int i = 0; i < grid.width; ++i) {
      if (componentOf({i, j}) >= 0) continue;
      const std::int32_t id = static_cast<std::int32_t>(c.label.size());
      const std::int32_t lab = grid.At(i, j);
      std::int64_t size = 1;
      componentOf({i, j}) = id;
      queue.push_back({i, j});
      WalkBreadthFirst(queue, grid.width, grid.height, [&](GridCell, GridCell n) {
        // Only 4-neighbours with the same label join a component, so cells that touch only
        // diagonally form separate components.
        if (componentOf(n) >= 0 || grid.At(n.x, n.y) != lab) return false;
        componentOf(n) = id;
        ++size;
        return true;
      });
      c.label.push_back(lab);
      c.size.push_back(size);
    }
  return c;
}

}  // namespace temporama::import
