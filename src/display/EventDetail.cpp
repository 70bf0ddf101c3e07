/*
 * Fills an event caption from the data files: the title from the name file, the place from the
 * event record, optionally lines of detail text, and a pointer line from the place on the map to
 * the caption. Slot s uses Label1(s), Label2(3s..3s+2), Line1(s) and Pic(s), so slots 0 and 1 can
 * stand at once. ReplayStartEvents walks the event file when a run starts and shows each place
 * event then in force, waiting for a click after each. ClickDetailButton shows the last slot 0
 * caption again with its text.
 */
#include "display/EventDetail.h"

#include <algorithm>
#include <cctype>

#include "atlas/MainForm.h"
#include "datafiles/Codepage.h"
#include "datafiles/Readers.h"
#include "display/Captions.h"
#include "display/KeyWindow.h"
#include "display/ReadMore.h"
#include "display/Waits.h"
#include "map/Projection.h"

namespace temporama {
namespace {

std::string FirstFourUpper(const std::string& title) {
  std::string head = title.substr(0, 4);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head;
}

}  // namespace

// An empty title leaves the caption untouched; only Pic(s) is hidden and the key refreshed.
void ShowEventDetail(Atlas& atlas, int n, int s, int autoText) {
  State& st = atlas.state;
  const double scale = st.display.ScreenScale;
  ShowMarkers(atlas);

  NameRecord name;
  const std::string title = ReadNameRecord(atlas.files.NameFile, n, name);
  if (!title.empty()) {
    EventRecord e;
    ReadEventRecord(atlas.files.EventFile, n, e, st.files.RecordsScrambled);
    const PixelPoint place = ProjectPoint(st, e.Lat, e.Lon);

    bool noPointer = false;
    // No pointer is drawn for an event with icon 371 during the replay, or when the current event
    // has that icon and the place lies in the lower third of the map.
    if ((st.player.ReplayRunning && e.IconNo == kNoMarkerIcon) ||
        (st.player.CurEvent.IconNo == kNoMarkerIcon && place.y > 2 * st.display.MapHeight / 3)) {
      noPointer = true;
      atlas.Ctl("Current").visible = false;
    }

    // At scale 1 slot 1 sits at 325 rather than 370, and its title and pointer end 75 left of
    // centre.
    const int top = RoundHalfEven(s == 0 ? 370 * scale : 325 * scale);
    const double shift = s == 0 ? 0 : 75 * scale;  // rounded once, with what it shifts
    Control& t = atlas.Ctl("Label1", s);
    Control* lines[3] = {&atlas.Ctl("Label2", 3 * s), &atlas.Ctl("Label2", 3 * s + 1), &atlas.Ctl("Label2", 3 * s + 2)};

    SetCaption(atlas.ui, t, Cp1252ToUtf8(title));
    t.top = top;
    t.left = RoundHalfEven((st.display.MapWidth - t.width) / 2 - shift);
    lines[0]->top = top + t.height + 1;
    lines[1]->top = lines[0]->top + lines[0]->height;
    lines[2]->top = lines[1]->top + lines[1]->height;
    for (Control* line : lines) line->left = RoundHalfEven((st.display.MapWidth - line->width) / 2);

    const std::string head = FirstFourUpper(title);
    // Titles starting DIAS, or CAPE in 1652, take the left edge of Label2(0), and the pointer goes
    // to the title's right end instead of the map centre.
    const bool alignedLeft = head == "DIAS" || (head == "CAPE" && st.player.CurrentDate == 1652);
    if (alignedLeft) t.left = atlas.Ctl("Label2", 0).left;
    t.visible = true;

    // Markers under the title, and under the text block when text is shown;
    // the first town marker under either.
    const Control& first = *lines[0];
    const double blockRight = first.left + first.width, blockBottom = lines[2]->top + first.height;
    HideMarkersUnder(atlas, t.left, top, t.left + t.width, top + t.height, true, true);
    // Icons under the text block are hidden only when the text is shown; the town marker test runs
    // either way.
    HideMarkersUnder(atlas, first.left, first.top, blockRight, blockBottom, autoText == 1, true);

    if (!noPointer) {
      Control& pointer = atlas.Ctl("Line1", s);
      pointer.x1 = place.x;
      pointer.y1 = place.y;
      pointer.x2 = alignedLeft ? t.left + t.width : RoundHalfEven(st.display.MapWidth / 2 - shift);
      pointer.y2 = top;
      pointer.visible = true;
    }

    if (autoText == 1) {
      for (Control* line : lines) {
        line->caption.clear();
        line->visible = false;
      }
      // A detail record of 0 or less means no text, so all three lines stay empty and hidden.
      const std::int64_t firstLine = RecordNumberFromFloat(name.DetailRecord);
      if (firstLine > 0) {
        const DetailChain chain = ReadDetailChain(atlas.files.DetailFile, firstLine);
        // The first line shows even when empty; later ones only with text.
        for (int i = 0; i < chain.count; ++i) {
          lines[i]->caption = Cp1252ToUtf8(chain.lines[i]);
          lines[i]->visible = i == 0 || !chain.lines[i].empty();
        }
      }
      PlaceReadMore(atlas, n, s, lines[0]->visible);
    } else {
      HideReadMore(atlas, s);
      Control& db = atlas.Ctl("DB");
      db.top = t.top;
      db.left = t.left + t.width + RoundHalfEven(20 * st.display.TextScale);
      if (s == 0 && st.player.HeadingShown == 0) db.visible = true;
    }
    // ClickDetailButton reads this to show the same caption again with text.
    if (s == 0) st.player.CaptionedRecord = n;
  }
  atlas.Ctl("Pic", s).visible = false;
  RefreshKey(atlas, 3);
}

void ReplayStartEvents(Atlas& atlas) {
  State& st = atlas.state;
  st.player.ReplayRunning = true;
  const std::int64_t count = atlas.files.EventFile.Count();
  // The loop stops at the first record dated after the current date, so the file is taken as
  // sorted by date. The 32767 cap keeps the record number within the int passed to
  // ShowEventDetail.
  for (std::int64_t i = 1; i <= count && i < 32768; ++i) {
    EventRecord e;
    ReadEventRecord(atlas.files.EventFile, i, e, st.files.RecordsScrambled);
    if (e.EventDate > st.player.CurrentDate) break;
    if (e.Kind != kKindPlace || !(e.EventDate <= st.player.CurrentDate && st.player.CurrentDate <= e.UntilDate))
      continue;
    if (IconPosition(st, e.Lat, e.Lon, e.Category).offView) continue;
    NameRecord name;
    if (ReadNameRecord(atlas.files.NameFile, i, name).empty()) continue;
    // The category is clamped to 0..11 before it indexes CategoryMark; category 0 never counts as
    // shown.
    const int category = std::clamp<int>(e.Category, 0, 11);
    const bool iconsShown =
        st.settings.DisplaySwitch[kSwitchDisplayIcons] == 1 && category >= 1 && st.settings.CategoryMark[category] == 1;
    // At the run's start date every active place event on view is shown, whatever the icon
    // settings.
    if (iconsShown || st.player.StartDate == st.player.CurrentDate) {
      ShowEventDetail(atlas, static_cast<int>(i), 0, 1);
      st.player.AwaitingClick = true;
      while (st.player.AwaitingClick) YieldToUi(atlas);
      if (st.player.StopRequested != 0) {
        // Quit here only skips the replay; the Quit button it hid comes back
        // so that the run can still be stopped.
        atlas.Ctl("StopButton").visible = true;
        break;
      }
    }
  }
  // A time move asked for meanwhile still has to unwind the run.
  if (!st.player.Closing && st.player.StopRequested != kStopForTimeMove) st.player.StopRequested = 0;
  st.player.ReplayRunning = false;
}

void ClickDetailButton(Atlas& atlas) {
  const int record =
      atlas.state.player.CaptionedRecord > 0 ? atlas.state.player.CaptionedRecord : atlas.state.player.EventRecordNo;
  ShowEventDetail(atlas, record, 0, 1);
}

}  // namespace temporama
