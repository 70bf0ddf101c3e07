#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/Boundaries.h"
#include "import/Geography.h"
#include "import/LabelGrid.h"
#include "map/BorderTables.h"
#include "map/Projection.h"

namespace temporama::import {

// One time slice of the political maps: world_<year>.geojson, world_bcN for BC.
struct SliceFile {
  int year = 0;  // negative for BC (no year 0)
  std::filesystem::path path;
};

// The slices of a folder in date order.
std::vector<SliceFile> ListSlices(const std::filesystem::path& folder);

// Year value of 1 January of a year (negative for BC), by the atlas's rule.
double SliceDate(int year);
// Date text of 1 January of a year: "1066" or "500 BC".
std::string SliceDateText(int year);

// Polity names in order of first appearance, so that ids are stable for a
// given set of slices. Id 0 is unclaimed land.
class PolityRegistry {
 public:
  PolityRegistry() { names_.push_back(""); }
  int Id(const std::string& name);
  const std::string& Name(int id) const { return names_[static_cast<std::size_t>(id)]; }
  int Count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
  std::map<std::string, int> ids_;
};

// Cultural region for a small indigenous polity of the early colonial
// slices, or "" when the polity keeps its own name. Grouping keeps the
// hundreds of small nations of North America and Australia from filling the
// border tables.
std::string CulturalRegion(LonLat centre);
// Whether a polity name is one of the regions CulturalRegion gives, names
// the importer makes rather than the border source.
bool IsCulturalRegion(const std::string& name);

struct SliceOptions {
  double groupBelowSqDeg = 150;  // indigenous polities smaller than this are grouped
  int groupFromYear = 1492, groupToYear = 1815;
};

// A piece of one polity: one 4-connected area of its label.
struct Piece {
  int polity = 0;
  long cells = 0;
  LonLat inner;                                     // the cell farthest from the piece's edge
  double innerDistance = 0;                         // in cells
  bool island = true;                               // no land of another label beside it, only water
  double west = 0, east = 0, north = 0, south = 0;  // bounds in degrees
};

// A slice cut to the atlas's land: every land cell labelled with its polity
// id (0 unclaimed), water -1, rivers burned in as water.
struct SliceMap {
  LabelGrid labels;
  std::vector<Piece> pieces;  // every land piece (polity 0: unclaimed), by first cell
};

SliceMap BuildSliceMap(const SliceFile& slice, const Geography& geo, PolityRegistry& registry,
                       const SliceOptions& options, std::string& log);

// Land that a later map leaves unclaimed stays with the people an earlier
// map showed there, until that people's carry date: the source stops
// drawing some peoples (the Bantu, the Khoisan) long before any state holds
// their land. Slices are given in date order.
class UnclaimedLandCarry {
 public:
  UnclaimedLandCarry(std::map<std::string, double> carryUntil) : until_(std::move(carryUntil)) {}
  // Gives the unclaimed land cells (0) of a slice starting at `from` the
  // carried people of the cell, and remembers the carried peoples' cells.
  // Returns the number of cells given.
  long Apply(double from, std::vector<std::int16_t>& cells, const PolityRegistry& registry);

 private:
  std::map<std::string, double> until_;
  std::vector<std::int16_t> people_;  // per cell: the last carried people there, 0 none
};

// Where a slice's detail may differ: the Americas, west of this longitude
// (the border tables' split column on the 480-line map), fill a border
// table of their own.
constexpr double kWestLon = -180.0 + kSplitColumn * 360.0 / MapSize{}.width;

// Merges the pieces under `minPieceCells` (under `minPieceCellsWest` for
// pieces reaching west of kWestLon) into the neighbour they share the
// longest border with and lists the pieces that remain.
void FinishSliceMap(SliceMap& sm, long minPieceCells, long minPieceCellsWest);

// The parts used by BuildSliceMap, exposed for tests.
// Gives every land cell left unlabelled (-3) the label of the nearest labelled land cell.
void FillUnlabelledLand(LabelGrid& labels);
// Relabels land pieces under `minCells` to their longest-border land
// neighbour; pieces with only water around them stay. Pieces that reach
// west of column `westColumns` are small under `minCellsWest` instead.
// Returns pieces merged.
long MergeSmallPieces(LabelGrid& labels, long minCells, int westColumns = 0, long minCellsWest = 0);
// Pieces of land labels (>= 0) with their innermost cell.
std::vector<Piece> FindPieces(const LabelGrid& labels);

}  // namespace temporama::import
