#pragma once
#include <functional>
#include <string>
#include <vector>

#include "import/PoliticalMap.h"
#include "import/Polities.h"
#include "import/Regions.h"

namespace temporama::import {

// For each region event of a script (sorted by date), the number of pixels
// its fill step changes when the script is played; events that are no fill
// may count anything.
using FillPixelCounter = std::function<std::vector<long>(const std::vector<RegionEvent>&)>;

// Draws the polity table's changes inside the life of the records that show
// a polity's name, so that a name changes at its historical date rather than
// at the next map year of the border source. Every titled fill, map label
// and Key line is split at each date where the table names its polity
// otherwise (a Key line by the short name), and ends where the table ends the
// polity. The new part carries the new name and repeats the record: a label
// keeps its middle, re-centred on the new name; a titled fill is seeded in a
// fill of the polity live at the date, with that fill's box, so that a click
// on the polity opens the new name there. A titled fill may only repaint what
// is already painted: `changed` plays the script, and a new fill that would
// change a pixel is tried at the next live fill of the polity, or left out
// (the old name then stays until the next change). Keeps `events` sorted by
// date; returns the log lines.
std::string ApplyNameChanges(const PoliticalMap& pm, const PolityTable& names, std::vector<RegionEvent>& events,
                             const FillPixelCounter& changed);

}  // namespace temporama::import
