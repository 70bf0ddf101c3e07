#pragma once
#include <string>

#include "atlas/Atlas.h"

namespace temporama {

// Keeping the map: the main window's picture (map, date label, map labels,
// icons, captions) saved as a PNG file, copied to the clipboard or printed.

// The file name offered for the picture: the year of the run's clock,
// "temporama-1453.png", or "temporama-500BC.png" before year 1; outside a
// run, or with a clock that holds no date, "temporama.png".
std::string MapPictureFileName(const PlayerState& player);

// The line printed under the picture: the run's date as the date label
// writes it ("Oct 1492", "800 AD", "500 BC"), even once the label says
// "TODAY"; empty outside a run.
std::string MapPictureCaption(const PlayerState& player);

// The highest screen a map is made for.
constexpr int kLargestPictureHeight = 4320;

// Ctrl+S saves, Ctrl+C copies and Ctrl+P prints the main window's picture;
// returns false for any other key. A run waits meanwhile. During a run the
// picture can be saved twice as large as the screen, for printing: the
// run's map made again at that size (RemakeMap).
bool KeepMapKey(Atlas& atlas, const std::string& key);

}  // namespace temporama
