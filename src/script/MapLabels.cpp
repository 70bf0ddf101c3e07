#include "script/MapLabels.h"

#include <algorithm>
#include <cmath>

#include "atlas/MainForm.h"
#include "datafiles/Codepage.h"
#include "datafiles/Readers.h"
#include "map/Projection.h"

namespace temporama {

void RetireKeyLines(Atlas& atlas) {
  TablesState& t = atlas.state.tables;
  for (int i = 0; i <= 12; ++i)
    if (t.KeyUntil[i] < atlas.state.player.CurrentDate) t.KeyColour[i] = -1;
}

void RetireMapLabels(Atlas& atlas) {
  TablesState& t = atlas.state.tables;
  for (int i = 0; i <= t.LabelCount && i <= 20; ++i) {
    if (!(t.LabelUntil[i] < atlas.state.player.CurrentDate)) continue;
    if (atlas.Form1().Has("State", i)) {
      Control& label = atlas.Ctl("State", i);
      label.visible = false;
      SetCaption(atlas.ui, label, "");
    }
    t.LabelFree[i] = 1;
  }
}

void ShowLabelsInUse(Atlas& atlas) {
  TablesState& t = atlas.state.tables;
  for (int i = 0; i <= t.LabelCount && i <= 20; ++i)
    if (t.LabelFree[i] == 0 && atlas.Form1().Has("State", i)) atlas.Ctl("State", i).visible = true;
}

void MapLabelStep(Atlas& atlas) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  PlayerState& p = s.player;
  const EventRecord& e = p.CurEvent;
  const Surface& surface = atlas.MapSurface();

  int left = RoundHalfEven((e.Lon - 1.0) * surface.Width() / 80);
  int top = RoundHalfEven((e.Lat - 1.0) * surface.Height() / 24);
  const int colour = e.Colour == 12 ? 12 : 14;
  if (e.Level < p.DetailLevel) return;
  const std::string text = Cp1252ToUtf8(UpperCp1252(ReadNameRecord(atlas.files.NameFile, p.EventRecordNo, p.CurName)));

  if (TrimRight(p.CurName.Tag) != "+") {
    for (int i = 0; i <= t.LabelCount; ++i)
      if (t.LabelFree[i] == 0 && atlas.Ctl("State", i).caption == text) return;
  }
  int j = 0;
  while (j <= t.LabelCount && t.LabelFree[j] != 1) ++j;
  if (j > t.LabelCount) {
    if (t.LabelCount == 20) return;
    j = ++t.LabelCount;
    atlas.Form1().Create("State", j);
  }
  Control& label = atlas.Ctl("State", j);
  SetCaption(atlas.ui, label, text);
  label.visible = false;
  label.left = left;
  label.top = top;
  int bottom = top + label.height;
  const int right = left + label.width;
  // A name may move off others by as many pixels as its lettering has
  // grown times the design's 16: as far against its own size.
  const int passes = static_cast<int>(std::lround(16 * std::max(1.0, s.display.TextScale)));

  for (int pass = 1;; ++pass) {
    bool overlap = false;
    for (int i = 0; i <= t.LabelCount; ++i) {
      if (i == j || t.LabelFree[i] != 0) continue;
      const Control& other = atlas.Ctl("State", i);
      if (BoxesOverlap(other.left, other.top, other.left + other.width, other.top + other.height, left, top, right,
                       bottom)) {
        const int step = top < other.top ? -1 : 1;
        top += step;
        bottom += step;
        overlap = true;
        break;
      }
    }
    if (pass > passes || top > s.display.MapHeight || bottom < 0) return;  // left out, slot stays free
    if (!overlap) break;
  }
  label.foreColor = StandardColour(colour);
  t.LabelUntil[j] = e.UntilDate;
  label.top = top;
  label.visible = true;
  t.LabelFree[j] = 0;
}

void KeyLineStep(Atlas& atlas) {
  State& s = atlas.state;
  TablesState& t = s.tables;
  const EventRecord& e = s.player.CurEvent;
  for (int k = 0; k <= 12; ++k) {
    if (t.KeyColour[k] >= 0) continue;
    t.KeyColour[k] = e.IconNo == kKeySymbolIcon ? 777 : e.Colour;
    t.KeyUntil[k] = e.UntilDate;
    t.KeyName[k] = Cp1252ToUtf8(ReadNameRecord(atlas.files.NameFile, s.player.EventRecordNo, s.player.CurName));
    return;
  }
}

}  // namespace temporama
