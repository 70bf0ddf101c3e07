#pragma once
#include <optional>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "map/Projection.h"

namespace temporama {

// The titled region at a map pixel now, with the region's own dates from
// its event record.
struct RegionAtPoint {
  int record = 0;              // event record; 0 when there is none
  std::string title;           // UTF-8
  double from = 0, until = 0;  // the event's date and the date its mark ends
};
// Click: the region a click there opens, the lookup's fallbacks included
// (the nearest box, a place without an icon). Holder: only a live fill whose
// colour is under the point; land that no live fill shows has no holder.
enum class RegionAnswer { Click, Holder };
RegionAtPoint RegionAt(Atlas& atlas, int x, int y, RegionAnswer answer = RegionAnswer::Click);

// The map pixel of a place (latitude, west-positive longitude); nullopt
// when the place is not a number or lies outside the map's view.
std::optional<PixelPoint> PlacePixel(Atlas& atlas, double lat, double lonWest);

// One change of who holds a place: from `date` (the clock of the first tick
// that shows it) `region` holds it (record 0: nobody).
struct PlaceChange {
  double date = 0;
  RegionAtPoint region;
};

// Who held the map pixel (x, y) through time: the full script played once,
// quietly, from its start to its end, with the holder of the point (a live
// fill in the colour shown there) looked up after every tick; one entry per
// change of the title found there (record 0: nobody). What the atlas showed before (a run in progress, or nothing) is
// put back afterwards.
std::vector<PlaceChange> PlaceHistory(Atlas& atlas, int x, int y);

}  // namespace temporama
