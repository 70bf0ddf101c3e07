#pragma once
#include <functional>
#include <string>
#include <vector>

#include "import/Geography.h"
#include "import/PoliticalMap.h"
#include "import/Regions.h"

namespace temporama::import {

// Plays the region fills of a run started at `start` the way the program
// plays them: the first tick's map (RenderPoliticalMap), then every later
// fill clipped to its box between the borders live at its date, the borders
// redrawn in black and the water lines restored. Returns for each event the
// number of pixels its fill step changed (-1 for events the run does not
// play after its first tick). `atDate` is shown the map as it stands on each
// of the sorted `dates` (every fill up to that date played).
using MapWatcher = std::function<void(std::size_t date, const MapRaster& r, const std::vector<Rgb>& pixels)>;
std::vector<long> PixelsChangedByFills(const Geography& geo, const PoliticalMap& pm,
                                       const std::vector<RegionEvent>& events, double start, int screenHeight,
                                       const std::vector<double>& dates, const MapWatcher& atDate);

// The slices shown after the ice (8000 BC), with the dates their maps stand
// from on the map.
struct SlicesShown {
  std::vector<double> dates;
  std::vector<const SliceResult*> slices;
};
SlicesShown SlicesAfterIce(const PoliticalMap& pm);

// For each slice shown after 8000 BC, the share of land pixels in the
// colour of the polity the slice puts there on the map of the full script
// as it stands on the slice's first day (fills clipped to their boxes, as
// played, rather than the first tick of a run started there).
std::vector<double> FullScriptFidelity(const Geography& geo, const PoliticalMap& pm,
                                       const std::vector<RegionEvent>& events, int screenHeight);

// What decides whether a fill can be folded into an earlier one.
struct FillRunFacts {
  // Per event: the most pixels its fill step changed in any simulated run.
  std::vector<long> changed;
  // Per check date (a run started there sees the walls of that date), per
  // screen height: the wall-bounded area each event's seed lies in (-1 on a
  // wall or the sea), and whether fills of more than one colour live at that
  // date are seeded in the area.
  std::vector<double> dates;
  std::vector<std::vector<std::vector<int>>> area;        // [date][height][event]
  std::vector<std::vector<std::vector<char>>> mixedArea;  // [date][height][area]
};

// Folds fills into earlier ones of the same colour: an untitled fill goes
// when another fill of its colour is live over its whole life (or an
// untitled one ends the day before it starts and is extended to its end),
// that fill's seed lies in the same area between the walls as its own at
// every check date of its life and every height, no fill of another colour
// live at those dates is seeded in that area (so the first tick of every run
// paints the same map), and its own step changed at most `maxPixels` pixels
// in every simulated run. Fills for which `held` is true stay. Removes the
// folded events; returns a log line.
std::string MergeFillRuns(std::vector<RegionEvent>& events, const FillRunFacts& facts, long maxPixels,
                          const std::function<bool(const RegionEvent&)>& held = {});

// Folds fill runs in rounds, the facts gathered afresh for each: first the
// folds that change no pixel, then, threshold by threshold, those that
// change at most `maxPixels[i]` pixels in any run, as long as the full
// script's map at 1080 lines loses at most `maxLoss` (a share of land
// pixels) in every slice against the map before any folding, and stays at
// `minFidelity` or above: the fills of a slice that would lose more stay,
// and the rest of the round is taken.
std::string FoldFillRuns(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                         const std::vector<double>& starts, const std::vector<long>& maxPixels, double maxLoss,
                         double minFidelity);

// Gathers the facts for MergeFillRuns by playing the full script and every
// era start at the given heights (pixel counts) and drawing the walls of
// every slice at the check heights (areas).
FillRunFacts GatherFillRunFacts(const Geography& geo, const PoliticalMap& pm, const std::vector<RegionEvent>& events,
                                const std::vector<double>& starts, const std::vector<int>& playHeights,
                                const std::vector<int>& areaHeights);

// Removes the ice fills that paint no pixel at any of the given heights: a
// seed that falls on ice already painted by an earlier seed of its stage, or
// on a white wall. Returns a log line.
std::string DropIdleIceFills(const Geography& geo, const PoliticalMap& pm, IceSheets& ice,
                             const std::vector<int>& heights);

// Removes the untitled fills that change no pixel when the full script is
// played at any of the given heights. A run started at any date paints the
// fills of the full script in the same order, so such a fill changes no
// pixel in any run at those heights (an untitled fill is not recorded for
// clicks either). Returns a log line.
std::string DropIdleFills(const Geography& geo, const PoliticalMap& pm, std::vector<RegionEvent>& events,
                          const std::vector<int>& heights);

}  // namespace temporama::import
