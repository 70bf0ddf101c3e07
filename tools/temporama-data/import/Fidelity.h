#pragma once
#include <functional>
#include <string>
#include <vector>

#include "import/Geography.h"
#include "import/MapRaster.h"
#include "import/PoliticalMap.h"
#include "import/Regions.h"

namespace temporama::import {

// Draws the political map of a date the way a run started at that date
// shows it after its first tick: the borders live at the date as walls in
// the sea colour (coast-flagged ends snapped to the sea), the titled fills,
// then the untitled ones, then the borders in black and the water lines.
// When `lines` is given, the coast and border lines are also drawn into it in white.
// `beforeFill` is told of each fill (its index in `events` and its seed
// pixel) before it is painted.
// The place a fill event is seeded at.
LonLat EventPlace(const RegionEvent& e);

// A border segment in pixels of a map, coast ends snapped to the sea of the
// raster's base map as the program snaps them when it takes them in.
struct LiveBorder {
  int x1, y1, x2, y2;
  bool coast;
};
std::vector<LiveBorder> ProjectBorders(const MapRaster& r, const std::vector<TrackSegment>& tracks);
// The track segments live at a date, projected (the raster must show the base map).
std::vector<LiveBorder> LiveBorders(const MapRaster& r, const PoliticalMap& pm, double date);

using FillWatcher = std::function<void(std::size_t event, int x, int y)>;
void RenderPoliticalMap(MapRaster& raster, const Geography& geo, const PoliticalMap& pm,
                        const std::vector<RegionEvent>& events, double date, Surface* lines = nullptr,
                        const FillWatcher& beforeFill = {});

// Removes the untitled fills that, on the map of a run started at a slice's
// date, would paint more of other polities' land than of their own: a gap
// left in the borders at that height joins their piece to a neighbour, and
// painting it would give the whole of the neighbour their colour. Returns
// a line for the log.
std::string DropLeakingFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                             int screenHeight);

// Adds an untitled fill for each area between the borders that, on the map
// of a run started at a slice's date, ends in another colour than that of
// the polity the slice gives most of it to: unreached by any fill (borders
// simplified apart from rivers can close off land that has no seed), or
// reached through a gap by a fill that may not be dropped (a titled one).
// Returns a line for the log.
std::string AddMissingFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                            int screenHeight);

// Both of the above for the maps of runs started at every slice's date at
// each of the given screen heights: the borders leave different gaps at
// different heights, and the first tick of a run draws its fills unclipped
// between them. The leaking fills are looked for at every height first, then
// the land left in another colour, then once more the leaking fills (a fill
// added at one height can leak at another). Returns the log lines.
std::string RepairRunStartMaps(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                               const std::vector<int>& screenHeights);

// The program's coast snapping of a border segment on the drawn base map;
// false when the end stayed on land (the program then drops the coast flag).
bool SnapSegment(const Surface& surface, int& x1, int& y1, int& x2, int& y2);

// Visits every land pixel of the map that the slice covers (rivers left
// out) with the polity the slice puts there (0 unclaimed) and the colour it
// should show.
void ForEachLandPixel(const MapRaster& r, const Geography& geo, const PoliticalMap& pm, const SliceResult& sl,
                      const std::function<void(int x, int y, int polity, Rgb want)>& visit);

struct FidelityRow {
  int year = 0;
  double share = 0;          // land pixels in the colour of the polity the slice puts there
  double shareOffLines = 0;  // the same, leaving out pixels drawn as border or coast lines
  std::string worst;         // the polities with the most pixels in another colour
  std::vector<std::pair<int, int>> missedPixels;
};

// For each slice, plays the full script to its date (the map a run started
// then shows too) and compares every land pixel with the polity that covers
// it in the slice. Writes PPM pictures of the
// given years into `pictures` when it is not empty.
std::vector<FidelityRow> MeasureFidelity(const Geography& geo, const PoliticalMap& pm,
                                         const std::vector<RegionEvent>& events, int screenHeight,
                                         const std::string& pictures, const std::vector<int>& pictureYears);

// Paints the ice fills of the stage that starts at `date` on the base map
// as the program does (white walls, white fills bounded only by white,
// clipped to the top third of the map), telling `painted` how many pixels
// each fill painted.
void PaintIceStage(MapRaster& r, const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& fills,
                   double date, const std::function<void(std::size_t fill, std::size_t painted)>& painted);

// Draws each ice stage as the program draws ice fills (white walls, white
// fill bounded only by white, clipped to the top third of the map) and
// reports the share of each stage's outline that turns white and the white
// pixels that leak outside the outlines.
std::string CheckIce(const Geography& geo, const PoliticalMap& pm, const IceSheets& ice, int screenHeight,
                     const std::string& pictures);

}  // namespace temporama::import
