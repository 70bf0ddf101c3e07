#include "shell/PlaceHistory.h"

#include <cmath>

#include "datafiles/Codepage.h"
#include "datafiles/Readers.h"
#include "display/MapClicks.h"
#include "script/RunSnapshot.h"
#include "script/ScriptSeeker.h"
#include "shell/MainMenu.h"

namespace temporama {

RegionAtPoint RegionAt(Atlas& atlas, int x, int y, RegionAnswer answer) {
  RegionAtPoint region;
  const RegionFound found = FindRegion(atlas, x, y);
  if (found.how == RegionFound::How::None) return region;
  if (answer == RegionAnswer::Holder && found.how != RegionFound::How::ColourMatch) return region;
  region.record = found.event;
  NameRecord name;
  region.title = Cp1252ToUtf8(ReadNameRecord(atlas.files.NameFile, found.event, name));
  EventRecord event;
  if (ReadEventRecord(atlas.files.EventFile, found.event, event, atlas.state.files.RecordsScrambled)) {
    region.from = event.EventDate;
    region.until = event.UntilDate;
  }
  return region;
}

std::optional<PixelPoint> PlacePixel(Atlas& atlas, double lat, double lonWest) {
  if (!std::isfinite(lat) || !std::isfinite(lonWest)) return std::nullopt;
  const Projected p = ProjectPoint(atlas.state, lat, lonWest);
  if (p.offView) return std::nullopt;
  return p;
}

std::vector<PlaceChange> PlaceHistory(Atlas& atlas, int x, int y) {
  const RunSnapshot before(atlas);
  const PlayObservers observers = atlas.observers;
  std::vector<PlaceChange> changes;
  // A new fill of the same polity (a later map year) is no change.
  const auto sameHolder = [](const RegionAtPoint& a, const RegionAtPoint& b) {
    return (a.record == 0) == (b.record == 0) && a.title == b.title;
  };
  atlas.observers.tickPlayed = [&] {
    RegionAtPoint now = RegionAt(atlas, x, y, RegionAnswer::Holder);
    if (!sameHolder(changes.empty() ? RegionAtPoint{} : changes.back().region, now))
      changes.push_back({atlas.state.player.CurrentDate, std::move(now)});
  };
  DrawBaseMap(atlas);
  {
    ScriptSeeker seeker(atlas, kFullScriptStart, kScriptEnd);
    seeker.Seek(kScriptEnd);
  }
  atlas.observers = observers;
  before.Restore(atlas);
  return changes;
}

}  // namespace temporama
