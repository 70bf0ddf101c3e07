#include "script/PlayEvent.h"

#include "display/Icons.h"
#include "map/Palette.h"
#include "map/Projection.h"
#include "script/Animations.h"
#include "script/MapLabels.h"
#include "script/RegionFills.h"
#include "script/ScriptPlayer.h"

namespace temporama {
namespace {

int SwitchOf(const State& s, int category) {
  if (category < 1 || category > 17) return kSwitchOff;  // no switch: not shown
  return s.settings.DisplaySwitch[static_cast<std::size_t>(category)];
}

int CategoryMarkOf(const State& s, int category) {
  if (category < 1 || category > 11) return 0;
  return s.settings.CategoryMark[static_cast<std::size_t>(category)];
}

void RetireIconsAndTowns(Atlas& atlas, double eventDate) {
  TablesState& t = atlas.state.tables;
  Form& f = atlas.Form1();
  for (int i = 0; i <= t.IconCount && i <= 50; ++i) {
    if (t.IconTable[kMarkerFree][i] != 0 || !(t.IconUntil[i] < eventDate)) continue;
    if (f.Has("Iconm", i)) f.Get("Iconm", i).visible = false;
    t.IconTable[kMarkerFree][i] = 1;
    t.IconTable[kMarkerEvent][i] = 0;
  }
  for (int i = 0; i <= t.TownCount && i <= 20; ++i) {
    if (t.TownTable[kMarkerFree][i] != 0 || !(t.TownUntil[i] < eventDate)) continue;
    if (f.Has("Town", i)) f.Get("Town", i).visible = false;
    t.TownTable[kMarkerFree][i] = 1;
    t.TownTable[kMarkerEvent][i] = 0;
  }
}

// An icon of the event's own, when icons are shown for its category.
void PlaceIcon(Atlas& atlas, PixelPoint pos, bool firstTick) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  if (!(e.Category != kCategoryCities && s.settings.DisplaySwitch[kSwitchDisplayIcons] == 1 &&
        CategoryMarkOf(s, e.Category) == 1 && e.UntilDate != e.EventDate && e.Colour < 0))
    return;
  for (int k = 0; k <= t.IconCount + 1 && k <= 50; ++k) {
    if (t.IconTable[kMarkerFree][k] != 1) continue;
    if (k > t.IconCount) {
      t.IconCount = k;
      atlas.Form1().Create("Iconm", k);
    }
    Control& icon = atlas.Ctl("Iconm", k);
    icon.left = pos.x;
    icon.top = pos.y;
    DrawIcon(atlas, e.IconNo, k, kIntoIconm);
    t.IconUntil[k] = e.UntilDate;
    t.IconTable[kMarkerFree][k] = 0;
    t.IconTable[kMarkerEvent][k] = static_cast<std::int16_t>(s.player.EventRecordNo);
    if (!firstTick) icon.visible = true;
    return;
  }
}

// A hidden icon: the place of a nation or people whose icons are not shown,
// which a click can still find.
void RecordHiddenIcon(Atlas& atlas, PixelPoint pos) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  if (!(e.Colour < 0 && e.Kind == kKindPlace && e.Category == kCategoryNations &&
        CategoryMarkOf(s, kCategoryNations) != 1))
    return;
  for (int i = 0; i <= t.HiddenTop + 1 && i <= 30; ++i) {
    if (t.HiddenIcons[kHiddenIconNo][i] == 0) {
      if (i > t.HiddenTop) t.HiddenTop = i;
      t.HiddenIcons[kHiddenIconNo][i] = e.IconNo;
      t.HiddenIcons[kHiddenX][i] = static_cast<std::int16_t>(pos.x);
      t.HiddenIcons[kHiddenY][i] = static_cast<std::int16_t>(pos.y);
      t.HiddenIcons[kHiddenEvent][i] = static_cast<std::int16_t>(s.player.EventRecordNo);
      t.HiddenUntil[i] = e.UntilDate;
      return;
    }
    if (t.HiddenUntil[i] < s.player.CurrentDate) t.HiddenIcons[kHiddenIconNo][i] = 0;
  }
}

// A town marker for an event of the cities.
void PlaceTownMarker(Atlas& atlas, PixelPoint pos, bool firstTick) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  if (e.Category != kCategoryCities) return;
  for (int i = 0; i <= t.TownCount + 1; ++i) {
    if (i > 20) {
      atlas.ui.MessageBox("Too many towns");
      return;
    }
    if (t.TownTable[kMarkerFree][i] != 1) continue;
    if (i > t.TownCount) {
      t.TownCount = i;
      atlas.Form1().Create("Town", i);
    }
    Control& town = atlas.Ctl("Town", i);
    town.left = pos.x + 3;
    town.top = pos.y + 3;
    t.TownUntil[i] = e.UntilDate;
    t.TownTable[kMarkerFree][i] = 0;
    t.TownTable[kMarkerEvent][i] = static_cast<std::int16_t>(s.player.EventRecordNo);
    if (!firstTick) town.visible = true;
    return;
  }
}

// The marker picture at the event's place, then its caption.
void ShowMarkerAndCaption(Atlas& atlas, PixelPoint pos) {
  State& s = atlas.state;
  const EventRecord& e = s.player.CurEvent;
  Control& current = atlas.Ctl("Current");
  if (e.Colour >= 0 || e.Category == kCategoryCities || e.IconNo == kNoMarkerIcon) {
    current.visible = false;
  } else {
    current.left = pos.x;
    current.top = pos.y;
    DrawIcon(atlas, e.IconNo, 0, kIntoCurrent);
    current.visible = true;
  }
  if (s.settings.DisplaySwitch[kSwitchDisplayText] == 1) ShowEventText(atlas, s.player.EventRecordNo);
}

}  // namespace

void PlaceSteps(Atlas& atlas) {
  State& s = atlas.state;
  const PlayerState& p = s.player;
  const EventRecord& e = p.CurEvent;
  const bool firstTick = p.CurrentDate == p.StartDate;

  const Projected pos = IconPosition(s, e.Lat, e.Lon, e.Category);
  if (pos.offView) return;
  FillSteps(atlas, pos, EventFillBox(s, e, pos.x, pos.y));
  if (e.Level < p.DetailLevel) return;
  PlaceIcon(atlas, pos, firstTick);
  RecordHiddenIcon(atlas, pos);
  PlaceTownMarker(atlas, pos, firstTick);
  if (!firstTick) ShowMarkerAndCaption(atlas, pos);
}

void PlayEvent(Atlas& atlas) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  EventRecord& e = p.CurEvent;
  if (e.Kind > 0 && e.Category < 1) {
    e.Category = kCategoryNations;
    e.Level = 10;
  }
  RetireKeyLines(atlas);
  RetireMapLabels(atlas);
  RetireIconsAndTowns(atlas, e.EventDate);

  if (e.Kind <= 0) return;
  if (!(e.Category == kCategoryNations || SwitchOf(s, e.Category) == kSwitchOn)) return;
  if (!(e.Colour >= 0 || e.Level >= p.DetailLevel)) return;
  const bool animationsOn = s.settings.DisplaySwitch[kSwitchAnimations] == kSwitchOn;
  if (e.UntilDate < p.StartDate) {
    // Its mark ended before the run began, but the colour it left stays on
    // the map until a later fill covers it: the first tick paints it too.
    const bool placed = e.Kind == kKindPlace || ((e.Kind == kKindMove || e.Kind == kKindMove3) && !animationsOn);
    if (placed && e.Colour >= 0 && p.CurrentDate == p.StartDate) {
      const Projected pos = IconPosition(s, e.Lat, e.Lon, e.Category);
      if (!pos.offView) PaintFill(atlas, EventFillBox(s, e, pos.x, pos.y));
    }
    return;
  }

  switch (e.Kind) {
    case kKindPlace:
      PlaceSteps(atlas);
      break;
    case kKindMove:
    case kKindMove3:
      if (animationsOn)
        StartAnimation(atlas);
      else
        PlaceSteps(atlas);
      break;
    case kKindText:
      ShowEventText(atlas, p.EventRecordNo);
      break;
    case kKindLabel:
      MapLabelStep(atlas);
      break;
    case kKindKeyLine:
      KeyLineStep(atlas);
      break;
    default:
      break;
  }
}

}  // namespace temporama
