#pragma once
#include <array>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "map/Projection.h"

namespace temporama {

// A line between two places (west-positive longitudes).
struct PlaceLine {
  double lat1, lon1, lat2, lon2;
};

// The four short pieces that close the land at the 180 degree meridian.
const std::array<PlaceLine, 4>& MeridianPieces();

// A line of the map in pixels.
struct MapLine {
  PixelPoint from, to;
};

// A sea's seed point (west-positive longitude).
struct SeaSeedPlace {
  double lat, lon;
};

// Draws a line in `colour` and then sets both end pixels, as every line of
// the map is drawn.
void DrawLineWithEnds(Surface& surface, int x1, int y1, int x2, int y2, Rgb colour);

// The base map's picture on a cleared surface: the coasts (already
// projected) and the meridian pieces in the sea colour, so that the sea
// fills stop at them; every sea flooded from its seed (unless off view or
// already sea); then the same lines in black, into land.
void DrawBaseMap(Surface& surface, const DisplayState& display, const ViewState& view,
                 const std::vector<MapLine>& coasts, const std::vector<SeaSeedPlace>& seeds);

// Draws a line in standard colour c (SeaColour when c is 9) and then sets
// both end pixels.
void DrawMapLine(Atlas& atlas, int c, int x1, int y1, int x2, int y2);

// Draws every coast segment and the pieces that close the land at the 180
// degree meridian in standard colour c. Returns an empty text, or what is
// wrong with the coast file (the segments before the fault are drawn).
std::string DrawCoastLines(Atlas& atlas, int c);

// Draws the base map into the kept image: coasts, sea fills from the seed
// points, the closing pieces at the 180 degree meridian, then the display
// check at (175, 150).
void BuildBaseMap(Atlas& atlas);

// Draws every water line and records those wholly inside the map.
void DrawWaterLines(Atlas& atlas);

// Mode 0 empties the water-line list, 1 appends, 2 redraws it (only after
// -8000); every mode repairs the two fixed pixels.
void WaterLineList(Atlas& atlas, int mode, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0);

}  // namespace temporama
