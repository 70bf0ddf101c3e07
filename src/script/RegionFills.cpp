#include "script/RegionFills.h"

#include <algorithm>

#include "datafiles/Readers.h"
#include "map/BaseMap.h"
#include "map/BorderTables.h"

namespace temporama {
namespace {

constexpr double kIceAgeEnd = -8000;

// Boxes with corners in reverse order clip to the rectangle between them.
FillBox Ordered(FillBox b) {
  return {std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)};
}

}  // namespace

void RemoveIce(Atlas& atlas) {
  // Only the overlay: keep drawing is on from the start of a run until the
  // first ice fill, and clearing the kept image then would wipe the map.
  atlas.MapSurface().ClearOverlay();
  atlas.MapSurface().SetKeepDrawing(true);
  WaterLineList(atlas, 2);
}

void RecordFill(Atlas& atlas, PixelPoint pos, FillBox box) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  for (int j = 0; j <= 300; ++j) {
    if (!(t.FillUntil[j] < s.player.CurrentDate)) continue;
    t.FillTable[j] = {static_cast<std::int16_t>(box.x1),
                      static_cast<std::int16_t>(box.y1),
                      static_cast<std::int16_t>(box.x2),
                      static_cast<std::int16_t>(box.y2),
                      static_cast<std::int16_t>(pos.x),
                      static_cast<std::int16_t>(pos.y),
                      static_cast<std::int16_t>(s.player.EventRecordNo),
                      e.Colour,
                      e.Level};
    t.FillUntil[j] = e.UntilDate;
    t.FillTop = std::max(t.FillTop, j);
    return;
  }
}

void FillSteps(Atlas& atlas, PixelPoint pos, FillBox box) {
  State& s = atlas.state;
  const PlayerState& p = s.player;
  const EventRecord& e = p.CurEvent;
  if (e.Colour < 0) return;
  const std::string title = ReadNameRecord(atlas.files.NameFile, p.EventRecordNo, s.player.CurName);
  if (!title.empty() && pos.x != 0 && pos.y != 0 && e.Colour > 0) RecordFill(atlas, pos, box);
  PaintFill(atlas, box);
}

void PaintFill(Atlas& atlas, FillBox box) {
  State& s = atlas.state;
  const PlayerState& p = s.player;
  const EventRecord& e = p.CurEvent;
  const PixelPoint seed = ProjectPoint(s, e.Lat, e.Lon);
  Surface& surface = atlas.MapSurface();
  if (e.Colour < 0) return;
  // The first tick paints each fill as it comes, as later ticks do, so that
  // a run started late shows the same map as one played to that date. (A
  // redraw of the recorded fills at the tick's end, between the start
  // date's borders and without their boxes, let a fill run through any
  // small gap of a border its box had held, and showed other maps.) With
  // the borders hidden the first tick paints nothing.
  if (p.CurrentDate == p.StartDate && s.settings.DisplaySwitch[kSwitchShowBorders] != 1) return;

  const bool ice = e.EventDate < kIceAgeEnd;
  if (ice) {
    if (e.Colour != 15) {
      RemoveIce(atlas);
      return;
    }
    surface.SetKeepDrawing(false);
    if (p.EventRecordNo > 9) box = {0, 0, RoundHalfEven(s.display.MapWidth), RoundHalfEven(s.display.MapHeight / 3)};
  }
  box = Ordered(box);
  const bool clipped = ice || e.FillOption != kUnclippedFill;
  // The fill changes no table: the borders drawn before it are drawn again after it.
  std::vector<BorderSegment> borders;
  if (clipped) {
    surface.SetClip(box.x1, box.y1, box.x2, box.y2);
    borders = BordersAt(s, box.x1, box.y1, box.x2, box.y2, e.EventDate);
    DrawBorderSegments(atlas, borders, ice ? 15 : 9);
  }
  if (ice) {
    const Rgb sea = s.display.SeaColour;
    s.display.SeaColour = StandardColour(15);
    FillRegion(surface, s.display, seed.x, seed.y, e.Colour, 15);
    s.display.SeaColour = sea;
  } else {
    FillRegion(surface, s.display, seed.x, seed.y, e.Colour, 9);
  }
  if (atlas.observers.regionFilled)
    atlas.observers.regionFilled(p.EventRecordNo, surface.LastFillPixels(), box.x1, box.y1, box.x2, box.y2);
  // The clip goes whenever it was set, so an unclipped ice event cannot
  // leave it behind; borders and water lines are redrawn unless unclipped.
  if (clipped) surface.RemoveClip();
  if (e.FillOption != kUnclippedFill) {
    DrawBorderSegments(atlas, borders, 0);
    WaterLineList(atlas, 2);
  }
}

}  // namespace temporama
