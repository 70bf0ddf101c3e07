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
    if (t.IconTable[0][i] != 0 || !(t.IconUntil[i] < eventDate)) continue;
    if (f.Has("Iconm", i)) f.Get("Iconm", i).visible = false;
    t.IconTable[0][i] = 1;
    t.IconTable[1][i] = 0;
  }
  for (int i = 0; i <= t.TownCount && i <= 20; ++i) {
    if (t.TownTable[0][i] != 0 || !(t.TownUntil[i] < eventDate)) continue;
    if (f.Has("Town", i)) f.Get("Town", i).visible = false;
    t.TownTable[0][i] = 1;
    t.TownTable[1][i] = 0;
  }
}

}  // namespace

void PlaceSteps(Atlas& atlas) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  TablesState& t = s.tables;
  EventRecord& e = p.CurEvent;
  const bool firstTick = p.CurrentDate == p.StartDate;

  const PixelPoint pos = IconPosition(s, e.Lat, e.Lon, e.Category);
  if (s.view.OffView != 0) return;
  const FillBox box = EventFillBox(s, e, pos.x, pos.y);
  FillSteps(atlas, pos, box);
  if (e.Level < p.DetailLevel) return;

  // Icon.
  if (e.Category != 11 && s.settings.DisplaySwitch[kSwitchDisplayIcons] == 1 &&
      CategoryMarkOf(s, e.Category) == 1 && e.UntilDate != e.EventDate && e.Colour < 0) {
    for (int k = 0; k <= t.IconCount + 1 && k <= 50; ++k) {
      if (t.IconTable[0][k] != 1) continue;
      if (k > t.IconCount) {
        t.IconCount = k;
        atlas.Form1().Create("Iconm", k);
      }
      Control& icon = atlas.Ctl("Iconm", k);
      icon.left = pos.x;
      icon.top = pos.y;
      DrawIcon(atlas, e.IconNo, k, kIntoIconm);
      t.IconUntil[k] = e.UntilDate;
      t.IconTable[0][k] = 0;
      t.IconTable[1][k] = static_cast<std::int16_t>(p.EventRecordNo);
      if (!firstTick) icon.visible = true;
      break;
    }
  }

  // Hidden icon: a place of a nation or people that can be found by a click.
  if (e.Colour < 0 && e.Kind == 1 && e.Category == 7 && CategoryMarkOf(s, 7) != 1) {
    for (int i = 0; i <= t.HiddenTop + 1 && i <= 30; ++i) {
      if (t.HiddenIcons[0][i] == 0) {
        if (i > t.HiddenTop) t.HiddenTop = i;
        t.HiddenIcons[0][i] = e.IconNo;
        t.HiddenIcons[1][i] = static_cast<std::int16_t>(pos.x);
        t.HiddenIcons[2][i] = static_cast<std::int16_t>(pos.y);
        t.HiddenIcons[3][i] = static_cast<std::int16_t>(p.EventRecordNo);
        t.HiddenUntil[i] = e.UntilDate;
        break;
      }
      if (t.HiddenUntil[i] < p.CurrentDate) t.HiddenIcons[0][i] = 0;
    }
  }

  // Town marker.
  if (e.Category == 11) {
    for (int i = 0; i <= t.TownCount + 1; ++i) {
      if (i > 20) {
        atlas.ui.MessageBox("Too many towns");
        break;
      }
      if (t.TownTable[0][i] != 1) continue;
      if (i > t.TownCount) {
        t.TownCount = i;
        atlas.Form1().Create("Town", i);
      }
      Control& town = atlas.Ctl("Town", i);
      town.left = pos.x + 3;
      town.top = pos.y + 3;
      t.TownUntil[i] = e.UntilDate;
      t.TownTable[0][i] = 0;
      t.TownTable[1][i] = static_cast<std::int16_t>(p.EventRecordNo);
      if (!firstTick) town.visible = true;
      break;
    }
  }

  // Marker picture and caption.
  if (firstTick) return;
  Control& current = atlas.Ctl("Current");
  if (e.Colour >= 0 || e.Category == 11 || e.IconNo == kNoMarkerIcon) {
    current.visible = false;
  } else {
    current.left = pos.x;
    current.top = pos.y;
    DrawIcon(atlas, e.IconNo, 0, kIntoCurrent);
    current.visible = true;
  }
  if (s.settings.DisplaySwitch[kSwitchDisplayText] == 1) ShowEventText(atlas, p.EventRecordNo);
}

void PlayEvent(Atlas& atlas) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  EventRecord& e = p.CurEvent;
  if (e.Kind > 0 && e.Category < 1) {
    e.Category = 7;
    e.Level = 10;
  }
  RetireKeyLines(atlas);
  RetireMapLabels(atlas);
  RetireIconsAndTowns(atlas, e.EventDate);

  if (e.Kind <= 0) return;
  if (!(e.Category == 7 || SwitchOf(s, e.Category) == kSwitchOn)) return;
  if (!(e.Colour >= 0 || e.Level >= p.DetailLevel)) return;
  if (e.UntilDate < p.StartDate) {
    // Its mark ended before the run began, but the colour it left stays on
    // the map until a later fill covers it: the first tick paints it too.
    const bool fills = e.Kind == 1 || ((e.Kind == 2 || e.Kind == 3) &&
                                       s.settings.DisplaySwitch[kSwitchAnimations] != kSwitchOn);
    if (fills && e.Colour >= 0 && p.CurrentDate == p.StartDate) {
      const PixelPoint pos = IconPosition(s, e.Lat, e.Lon, e.Category);
      if (s.view.OffView == 0) PaintFill(atlas, EventFillBox(s, e, pos.x, pos.y));
    }
    return;
  }

  const bool animationsOn = s.settings.DisplaySwitch[kSwitchAnimations] == kSwitchOn;
  switch (e.Kind) {
    case 1:
      PlaceSteps(atlas);
      break;
    case 2:
    case 3:
      if (animationsOn)
        StartAnimation(atlas);
      else
        PlaceSteps(atlas);
      break;
    case 4:
      ShowEventText(atlas, p.EventRecordNo);
      break;
    case 5:
      MapLabelStep(atlas);
      break;
    case 6:
      KeyLineStep(atlas);
      break;
    default:
      break;
  }
}

}  // namespace temporama
