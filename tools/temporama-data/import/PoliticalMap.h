#pragma once
#include <map>
#include <string>
#include <vector>

#include "import/Borders.h"
#include "import/Geography.h"
#include "import/SliceMap.h"
#include "import/TableSim.h"

namespace temporama::import {

// What the importer keeps of one slice after rasterising it.
struct SliceResult {
  SliceFile file;
  double from = 0, until = 0;      // the period the slice stands for
  std::vector<std::int16_t> base;  // labels before small pieces are merged
  int level = 0;                   // detail level: higher merges more and simplifies more
  int westLevel = 0;               // the same for the Americas (west of kWestLon)
  std::vector<CornerLine> traced;
  std::vector<Piece> pieces;
  double tolerancePx = 1.0, westTolerancePx = 1.0;
  std::vector<BorderLine> borders;
};

struct PoliticalMap {
  PolityRegistry registry;
  LabelGrid land;                    // the land at the slices' resolution
  std::vector<SliceResult> slices;   // those shown before the script ends
  std::vector<TrackSegment> extra;   // other lines of the track file (the ice outlines)
  std::vector<TrackSegment> tracks;  // merged over the slices, with the extra lines
  std::map<int, int> colours;        // palette colour per polity, when chosen (PolityColours.h)
};

// Pieces under this many square degrees are merged at a detail level
// (level 0 is about 9 px^2 of the 480-line map), and borders simplified to
// this many pixels of the 480-line map.
double MinPieceArea(int level);
double TolerancePx(int level);

// Run starts the border tables must hold for: the full script and every era.
std::vector<double> RunStarts(const std::filesystem::path& erasFile);

// Rasterises every slice, traces and merges its borders, and raises the
// simplification of slices until the border tables hold in every run at
// every screen height. Land a slice leaves unclaimed stays with the peoples
// of `carryUntil` where an earlier slice showed them (UnclaimedLandCarry).
PoliticalMap BuildPoliticalMap(const Geography& geo, const std::filesystem::path& slicesFolder,
                               const std::vector<double>& starts, const std::vector<TrackSegment>& extra,
                               std::string& log, const std::map<std::string, double>& carryUntil = {});

}  // namespace temporama::import
