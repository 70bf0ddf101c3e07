#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "import/LabelGrid.h"
#include "import/MapRaster.h"

namespace temporama::import {

// The screen heights at which the importer checks its base map: the four
// the atlas is made for and common heights between them.
const std::vector<int>& CheckHeights();

// The screen heights the program accepts.
constexpr int kMinScreenHeight = 240, kMaxScreenHeight = 4320;

// For each seed, the first whole screen height from `lowest` to `highest`
// at which its sea fill would paint land, 0 when there is none: the pixel it
// falls on lies, between the coast lines drawn in the sea colour, in an area
// that is mostly land (the 2,000 pixels nearest to it, or the whole area when
// smaller).
std::vector<int> FirstUnsafeHeights(const std::vector<LonLat>& seeds, const std::vector<GeoLine>& coast,
                                    const LabelGrid& land, int lowest = kMinScreenHeight,
                                    int highest = kMaxScreenHeight);

// The static geography: the land outline that every time slice is cut to,
// the coast drawn from it, the sea and lake seeds and the water lines.
struct Geography {
  LabelGrid land;  // 0 land, -1 water (after removing specks)
  std::vector<GeoLine> coast;
  std::vector<SeaSeed> seeds;
  std::vector<GeoLine> waterLines;
};

struct GeographyOptions {
  std::filesystem::path geodata;  // the raw data folder
  double cellDegrees = 0.05;
  double coastTolerancePx = 0.2;  // in pixels of the 480-line map
  long minIslandCells = 8;
  long minLakeCells = 400;
};

// Land from the most recent slice (its land outline is the coast every
// border ends on), seeds from the water regions the drawn coast leaves at
// every check height, names from Natural Earth's seas and lakes.
Geography BuildGeography(const GeographyOptions& options, std::string& log);

// Rounds a coordinate to the two decimals the text sources are written with.
double RoundCoordinate(double v);

// The point moved `pushPx` pixels of the 480-line map out into the water
// beside it (the water cells around, the nearer the more); unchanged when
// no water lies within 0.3 degrees. For the ends of lines that must close
// against the coast: a border's coast end, which the program cuts back at
// the first sea pixel along the segment (from an end on the shore itself a
// border meeting it at a slant may find no sea and leave a gap), and a
// river's mouth, which may stop a pixel short of the drawn coast.
LonLat IntoWater(LonLat end, const LabelGrid& g, double pushPx);

// The point moved `pixels` pixels of the 480-line map in the direction
// (dx, dy) (480-line pixels, y northward), rounded to the written decimals
// and kept on the map.
LonLat MovedByPixels(LonLat p, double dx, double dy, double pixels);

// One character-safe name of at most 20 characters for the seed file.
std::string SeedName(const std::string& utf8);

// True when the point lies inside the polygon (even-odd over its rings).
bool PointInPolygon(LonLat p, const Polygon& polygon);

}  // namespace temporama::import
