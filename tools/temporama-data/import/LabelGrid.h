#pragma once
#include <cstdint>
#include <vector>

#include "import/GeoJson.h"

namespace temporama::import {

// A raster of labels over the map's part of the globe: cells of `res`
// degrees from 180 W (column 0) eastward and from 80 N (row 0) southward.
// Label -1 is water; 0 and above are land (what a label means is the
// caller's).
struct LabelGrid {
  static constexpr std::int32_t kWater = -1;
  static constexpr double kTopLat = 80, kBottomLat = -60;

  LabelGrid() = default;
  LabelGrid(double res, int width, int height);
  // The whole map at `res` degrees per cell.
  static LabelGrid World(double res);

  double res = 0.05;
  int width = 0, height = 0;
  double west = -180, north = kTopLat;  // east-positive longitude of column 0's left edge
  std::vector<std::int32_t> cells;

  std::int32_t& At(int i, int j) { return cells[static_cast<std::size_t>(j) * width + i]; }
  std::int32_t At(int i, int j) const { return cells[static_cast<std::size_t>(j) * width + i]; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < width && j < height; }
  // Geographic position of cell corner (i, j) and cell centre.
  double CornerLon(int i) const { return west + i * res; }
  double CornerLat(int j) const { return north - j * res; }
  double CentreLon(int i) const { return west + (i + 0.5) * res; }
  double CentreLat(int j) const { return north - (j + 0.5) * res; }
  // The cell holding a point; may be outside the grid.
  int Column(double lon) const;
  int Row(double lat) const;
};

// Sets every cell whose centre lies inside the polygon (even-odd over all
// its rings) to `label`.
void RasterizePolygon(LabelGrid& grid, const Polygon& polygon, std::int32_t label);

// Calls visit(i, j) for every cell whose centre lies inside the polygon.
template <class Visit>
void ForCellsInPolygon(const LabelGrid& grid, const Polygon& polygon, Visit visit);

// Sets the cells of an 8-connected line between two points to `label`.
void BurnLine(LabelGrid& grid, LonLat a, LonLat b, std::int32_t label);

// 4-connected components of equal labels. `component` gets each cell's
// component number; the result holds each component's label and size.
struct Components {
  std::vector<std::int32_t> component;  // per cell
  std::vector<std::int32_t> label;      // per component
  std::vector<std::int64_t> size;       // per component, in cells
};
Components FindComponents(const LabelGrid& grid);

// Cells per polygon row crossing, shared by the rasteriser and ForCellsInPolygon.
std::vector<std::pair<int, std::pair<int, int>>> PolygonSpans(const LabelGrid& grid, const Polygon& polygon);

template <class Visit>
void ForCellsInPolygon(const LabelGrid& grid, const Polygon& polygon, Visit visit) {
  for (const auto& [j, span] : PolygonSpans(grid, polygon))
    for (int i = span.first; i < span.second; ++i) visit(i, j);
}

}  // namespace temporama::import
