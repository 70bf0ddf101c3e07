#pragma once
#include <string>
#include <vector>

#include "import/PoliticalMap.h"
#include "import/Polities.h"

namespace temporama::import {

// One row of a regions table: an event of the script (fill, label, Key line).
struct RegionEvent {
  double date = 0, until = 0;
  std::string kind = "place";  // place, label, key
  int level = 1;
  std::string title;
  std::string place;  // "41.90N 12.50E" or "R12 C40"
  std::string box;    // "60.50N 10.25W 35N 30E"
  int colour = -1;
  std::string fill;  // "noclip" for a fill without box and border redraw
  std::string text1;
  int polity = 0;  // the source polity the record draws or names (0: none); not written
};

// The palette colour of a polity: the same for the same name in every run
// of the importer, never sea blue (n mod 16 == 9), black (n mod 16 == 0) or
// the white of the ice (15).
int PolityColour(const std::string& name);
// The colour a polity is drawn in: the one chosen for it in pm.colours, else
// its name's; black for unclaimed land (0).
int PolityColour(const PoliticalMap& pm, int polity);

// The fill box of a piece: its bounds a degree larger all round, the
// south-east corner rounded outward to whole degrees.
std::string PieceBox(const Piece& p);

// A text cut to `maxChars` characters the data files' code page can hold.
std::string CodePageText(const std::string& utf8, std::size_t maxChars);

// Fill events for every visible piece of every polity whenever it appears or
// changes (a titled one at the first appearance of a major polity, live for
// its whole life), black fills for land that falls unclaimed, map labels for
// the major polities of each slice and Key lines for the largest ones.
// Titles and labels take the polity's name from `names` at the date of the
// slice that writes them, Key lines its short name; a record carried over
// later slices keeps the name it was written with. Source names the table
// does not know are reported in `log` as warnings.
std::vector<RegionEvent> DeriveRegionEvents(const PoliticalMap& pm, const PolityTable& names, std::string& log);

// Key names longer than this are cut off by the Key's name column.
constexpr std::size_t kKeyNameChars = 23;

// Names longer than this label the map by their short name: the longer a
// label, the farther its middle moves between screen heights.
constexpr std::size_t kLongLabel = 20;

// The ice sheets of the last ice age and their retreat: white fills with the
// white border lines that enclose them.
struct IceSheets {
  std::vector<RegionEvent> fills;
  std::vector<TrackSegment> outlines;
};
IceSheets DeriveIce();

}  // namespace temporama::import
