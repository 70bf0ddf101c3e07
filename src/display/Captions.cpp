/*
 * Shows and hides the event captions drawn over the map, and the icon and town markers they would
 * cover. Markers hidden under a caption come back through ShowMarkers, which HideSecondCaption and
 * the end of ShowOpeningCaption call. ShowOpeningCaption waits for a click or a timed delay, and
 * the click handlers end that wait by clearing AwaitingClick.
 */
#include "display/Captions.h"

#include "atlas/MainForm.h"
#include "display/ReadMore.h"
#include "display/Waits.h"
#include "map/Projection.h"

namespace temporama {

void ShowMarkers(Atlas& atlas) {
  TablesState& t = atlas.state.tables;
  Form& f = atlas.Form1();
  // A slot whose free flag is 0 is in use. The loops stop at index 50 and 20 whatever the counts
  // say, and Find may return no control.
  for (int i = 0; i <= t.IconCount && i <= 50; ++i)
    if (Control* icon = t.IconTable[kMarkerFree][i] == 0 ? f.Find("Iconm", i) : nullptr) icon->visible = true;
  for (int i = 0; i <= t.TownCount && i <= 20; ++i)
    if (Control* town = t.TownTable[kMarkerFree][i] == 0 ? f.Find("Town", i) : nullptr) town->visible = true;
}

void HideSecondCaption(Atlas& atlas) {
  for (const char* name : {"Label1", "Line1", "Pic"}) atlas.Ctl(name, 1).visible = false;
  for (int i = 3; i <= 5; ++i) atlas.Ctl("Label2", i).visible = false;
  HideReadMore(atlas, 1);
  ShowMarkers(atlas);
}

namespace {
bool Overlaps(const Control& c, double left, double top, double right, double bottom) {
  return BoxesOverlap(c.left, c.top, c.left + c.width, c.top + c.height, left, top, right, bottom) == 1;
}
}  // namespace

void HideMarkersUnder(Atlas& atlas, double left, double top, double right, double bottom, bool icons, bool town) {
  Form& f = atlas.Form1();
  if (icons) {
    for (int i = 0; i <= atlas.state.tables.IconCount && i <= 50; ++i) {
      Control* icon = f.Find("Iconm", i);
      if (icon && Overlaps(*icon, left, top, right, bottom)) icon->visible = false;
    }
  }
  // Only the first town marker is ever tested.
  if (town) {
    Control& t0 = f.Get("Town", 0);
    if (Overlaps(t0, left, top, right, bottom)) t0.visible = false;
  }
}

void ShowOpeningCaption(Atlas& atlas) {
  State& s = atlas.state;
  const double scale = s.display.ScreenScale;
  Control& title = atlas.Ctl("Label1", 0);
  Control& line0 = atlas.Ctl("Label2", 0);
  // Both caption parts are placed from the same top, 400 at scale 1. Before 1,000,000 BC only the
  // title moves up to 200, while the line stays below 400.
  const int top = RoundHalfEven(400 * scale);
  title.top = top;
  line0.top = top + title.height;
  if (s.player.CurrentDate < -1000000) {
    title.top = RoundHalfEven(200 * scale);
    SetCaption(atlas.ui, title, "In the beginning ....");
  } else {
    SetCaption(atlas.ui, title, atlas.Form1().caption + " in " + atlas.Ctl("Datel").caption);
  }
  // This repeats after SetCaption so that the line sits under the title's height as it is then.
  line0.top = top + title.height;
  title.left = RoundHalfEven((s.display.MapWidth - title.width) / 2);
  line0.left = RoundHalfEven((s.display.MapWidth - line0.width) / 2);
  if (!s.settings.AutomaticMode) line0.caption = "Click anywhere on the map to move forward in time";
  atlas.Ctl("Label2", 1).visible = false;
  atlas.Ctl("Label2", 2).visible = false;
  HideReadMore(atlas, 0);
  atlas.Ctl("Line1", 0).visible = false;
  atlas.Ctl("Datel").visible = true;
  title.visible = true;
  line0.visible = !s.settings.AutomaticMode;

  HideMarkersUnder(atlas, title.left, top, title.left + title.width, top + title.height);
  HideMarkersUnder(atlas, line0.left, line0.top, line0.left + line0.width, line0.top + line0.height);

  if (s.settings.AutomaticMode) {
    // DelayYields gives the number of yields for the delay period. A click on the caption, which
    // clears AwaitingClick, or a stop request ends the wait early.
    const long long n = DelayYields(s, 2);
    for (long long i = 0; i < n; ++i) {
      s.player.AwaitingClick = true;
      YieldToUi(atlas);
      if (!s.player.AwaitingClick || s.player.StopRequested != 0) break;
    }
  } else {
    WaitForCaptionClick(atlas);
  }

  ShowMarkers(atlas);
  title.visible = false;
  line0.visible = false;
  HideSecondCaption(atlas);
}

void ClickCaptionTitle(Atlas& atlas, int index) {
  if (index == 0) atlas.state.player.AwaitingClick = false;
  HideSecondCaption(atlas);
}

void ClickCaptionLine(Atlas& atlas, int index) {
  if (index < 3) atlas.state.player.AwaitingClick = false;
  HideSecondCaption(atlas);
}

}  // namespace temporama
