#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datafiles/Records.h"

namespace temporama::kit {

// One event with its texts, as the writer lays it out: the record (plain,
// not scrambled; NextRecord is set by the writer unless the data set keeps
// its own chain), the name record's title and tag, and the detail lines.
struct EventEntry {
  EventRecord record;
  std::string title;                 // Windows-1252 bytes, at most 40
  std::string tag;                   // at most 8
  std::vector<std::string> details;  // detail chain lines, at most 78 bytes each
  std::string source;                // where to read more (UTF-8), written to the side file
  std::string origin;                // "file:line" of the source row, for reports; not written
};

// A 16 x 16 icon as standard colour numbers, [row][column].
using IconPixels = std::array<std::array<std::uint8_t, 16>, 16>;

// A coast segment as plain coordinates (latitude, longitude positive west).
using CoastSegmentPlain = CoastSegment;

// Everything the nine data files hold, in memory. Tests build small data
// sets with it; the source compiler fills it from the text sources; `dump`
// fills it from data files.
struct DataSet {
  std::vector<EventEntry> events;   // written as records 1, 2, ... in this order
  bool keepChain = false;           // true: NextRecord as given (tests of broken chains)
  std::vector<TrackRecord> tracks;  // plain point 1; written scrambled, in this order
  // Coast segments by cell, the 96 cells in file order (see CoastCellOf).
  std::array<std::vector<CoastSegment>, 96> coastCells;
  std::vector<WaterLineRecord> waterLines;
  std::vector<SeaPointRecord> seaPoints;  // record 96 is written as given
  std::vector<EraRecord> eras;
  std::vector<IconPixels> icons;
};

// The coast file's cells: 8 latitude bands of 18 degrees from -60 upward
// (the top one cut at 80), each of 12 columns of 30 degrees of WEST-positive
// longitude from -180, band by band from the south.
constexpr double kCoastBandBottom = -60.0;
constexpr double kCoastBandHeight = 18.0;
constexpr double kCoastColumnWidth = 30.0;
constexpr int kCoastCells = 96;

// The cell (0..95) of the coast file whose area holds a point, latitude
// north-positive and longitude WEST-positive as in the files. Points beyond
// the grid go to the nearest cell.
int CoastCellOf(double lat, double lonWest);

// The nine files' bytes by file name ("history1.dat" ... "winicons.dat"),
// and the side file of the events' sources (sources.tsv).
std::map<std::string, std::vector<std::uint8_t>> EncodeDataSet(const DataSet& data);
// Writes them into `dir` (created if missing); false with a message on failure.
bool WriteDataSet(const DataSet& data, const std::string& dir, std::string& error);

}  // namespace temporama::kit
