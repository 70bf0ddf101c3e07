#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "datafiles/Readers.h"
#include "display/Captions.h"
#include "display/EventDetail.h"
#include "display/KeyWindow.h"
#include "display/ReadMore.h"
#include "display/Timeline.h"
#include "display/Waits.h"
#include "map/BorderTables.h"
#include "script/Animations.h"
#include "script/DateText.h"
#include "script/MapLabels.h"
#include "script/PlayEvent.h"
#include "script/RegionFills.h"

namespace temporama {

void CloseRunFiles(Atlas& atlas) {
  DataFiles& f = atlas.files;
  for (RecordFile* file :
       {&f.TrackFile, &f.WaterLineFile, &f.CoastFile, &f.SeaPointFile, &f.StartPointsFile, &f.IconFile})
    file->Close();
}

void ResetRunTables(Atlas& atlas) {
  TablesState& t = atlas.state.tables;
  t.LabelFree.fill(1);
  t.LabelCount = 0;
  for (int i = 0; i <= 20; ++i) {
    t.TownTable[kMarkerFree][i] = 1;
    t.TownTable[kMarkerEvent][i] = 0;
  }
  t.TownCount = 0;
  for (int i = 0; i <= 50; ++i) {
    t.IconTable[kMarkerFree][i] = 1;
    t.IconTable[kMarkerEvent][i] = 0;
  }
  t.IconCount = 0;
  t.FillUntil.fill(-99999);
  t.FillUntil[0] = -9999999;
  t.FillTop = -1;
  ResetBorderTables(t);
  t.KeyColour.fill(-1);
  for (int i = 0; i <= 30; ++i) t.HiddenIcons[kHiddenIconNo][i] = 0;
  t.HiddenTop = -1;
  for (AnimRow& row : t.AnimTable) row.state = 0;
  t.AnimTop = -1;
}

void ShowEventText(Atlas& atlas, int r) { ShowEventText(atlas, r, atlas.state.player.CurEvent); }

void ShowEventText(Atlas& atlas, int r, const EventRecord& event) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  const auto& sw = s.settings.DisplaySwitch;
  if (sw[kSwitchDisplayText] != 1) return;
  if (event.Category == kCategoryNations && sw[kSwitchNations] != 1) return;
  const std::string title = ReadNameRecord(atlas.files.NameFile, r, p.CurName);
  if (title.empty()) return;

  const bool heading = event.Level == 11;
  if (heading && title == "blank") {
    for (int i = 0; i <= 2; ++i) atlas.Ctl("Label2", i).visible = false;
    p.HeadingShown = 0;
  } else {
    if (event.Level < 11 && p.HeadingShown != 0)
      ShowEventDetail(atlas, r, 1, 0);
    else
      ShowEventDetail(atlas, r, 0, sw[kSwitchAutoDisplayText]);
    atlas.Ctl("Label1", 0).visible = true;
    // A move back to this caption has played the tick quietly so far: from
    // here on it plays as usual, and this caption waits.
    if (++p.CaptionsThisTick == p.QuietUntilCaption && p.Seeking) {
      p.Seeking = false;
      p.QuietUntilCaption = 0;
    }
    if (atlas.observers.captionShown) atlas.observers.captionShown(r);
    if (s.settings.AutomaticMode)
      WaitForClickOrDelay(atlas, DelayYields(s, 2));
    else
      WaitForCaptionClick(atlas);
  }
  atlas.Ctl("DB").visible = false;
  atlas.Ctl("Pic", 0).visible = false;
  if (heading && title != "blank") p.HeadingShown = -1;
  if (p.HeadingShown == 0) {
    atlas.Ctl("Label1", 0).visible = false;
    HideReadMore(atlas, 0);
    for (int i = 0; i <= 2; ++i) atlas.Ctl("Label2", i).visible = false;
  }
  atlas.Ctl("Line1", 0).visible = false;
  atlas.Ctl("Current").visible = false;
  HideSecondCaption(atlas);
}

namespace {

void SetDateLabel(Atlas& atlas) {
  const double now = atlas.state.player.CurrentDate;
  atlas.Ctl("Datel").caption = now > 1993 ? "TODAY" : DateText(now);
  if (!atlas.state.player.Seeking) ShowTimelineDate(atlas);
}

// Always false: the run is over.
bool EndRun(Atlas& atlas) {
  CloseRunFiles(atlas);
  atlas.state.player.ScriptRunning = false;
  return false;
}

// Follows the chain from the record just played. A link outside the file or
// a chain that comes back on itself within a tick ends the chain with a
// message naming the file and record, so bad data cannot hang the player.
bool NextInChain(Atlas& atlas, int& chainLimit, long long& playedThisTick) {
  PlayerState& p = atlas.state.player;
  const std::int64_t count = atlas.files.EventFile.Count();
  const int next = p.CurEvent.NextRecord;
  if (next == kChainEnd) {
    chainLimit = 0;
    return false;
  }
  const std::string where = atlas.state.files.EventFileName + ": record " + std::to_string(p.EventRecordNo) + ": ";
  if (next < 1 || next > count) {
    if (next < chainLimit)
      atlas.ui.MessageBox(where + "the event chain points to record " + std::to_string(next) +
                          ", which is not in the file. The rest of the script is left out.");
    chainLimit = 0;
    return false;
  }
  if (++playedThisTick > count) {
    atlas.ui.MessageBox(where + "the event chain loops back on itself. The rest of the script is left out.");
    chainLimit = 0;
    return false;
  }
  p.EventRecordNo = next;
  return true;
}

}  // namespace

bool BeginScript(Atlas& atlas, double start, double end, int detailLevel) {
  State& s = atlas.state;
  PlayerState& p = s.player;

  if (!std::isfinite(start) || !std::isfinite(end)) return false;  // no period to play
  p.ScriptRunning = true;
  p.StartDate = start;
  p.EndDate = end;
  p.DetailLevel = detailLevel;
  p.HeadingShown = 0;
  p.CaptionedRecord = 0;
  atlas.ui.SetPointer(Pointer::Hourglass);
  atlas.Ctl("StopButton").visible = false;
  atlas.Ctl("Helpbutton").visible = false;

  ReadEventRecord(atlas.files.EventFile, 1, p.CurEvent, s.files.RecordsScrambled);
  p.ReplayAtStart = static_cast<double>(p.CurEvent.EventDate) == p.StartDate;
  p.CurrentDate = p.StartDate;
  p.PreviousClock = -std::numeric_limits<double>::infinity();
  p.TimeStep = std::max((p.EndDate - p.StartDate) / 50, 0.5);
  p.KeyState = 1;
  p.EventRecordNo = 1;
  p.ChainLimit = 9999;
  ResetRunTables(atlas);

  RecordFile& track = atlas.files.TrackFile;
  track.SetPath(s.files.DataDir + s.files.TrackFileName);
  track.Open();  // a missing track file plays without borders
  ReadTrackRecord(atlas, 1);
  p.TrackRecordNo = 1;
  if (!p.Closing) p.StopRequested = 0;
  return true;
}

bool PlayTickEvents(Atlas& atlas) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  const auto& sw = s.settings.DisplaySwitch;
  const bool firstTick = p.CurrentDate == p.StartDate;
  if (atlas.observers.tickStarting) atlas.observers.tickStarting();
  p.CaptionsThisTick = 0;
  SetDateLabel(atlas);
  if (p.StopRequested != 0) return EndRun(atlas);
  // The first tick plays the events of every earlier date: each is given
  // the borders of its own date, as a run played through them gave it.
  const bool takeBorders = sw[kSwitchShowBorders] == 1;
  if (takeBorders && !firstTick && p.CurTrack.FromDate <= p.CurrentDate) TakeTrackRecords(atlas, p.CurrentDate);

  long long playedThisTick = 0;
  if (p.EventRecordNo < p.ChainLimit)
    ReadEventRecord(atlas.files.EventFile, p.EventRecordNo, p.CurEvent, s.files.RecordsScrambled);
  // A record whose date is not a number counts as due, so it cannot stop
  // the clock.
  while (p.EventRecordNo < p.ChainLimit && !(p.CurEvent.EventDate > p.CurrentDate)) {
    if (takeBorders && firstTick && p.CurTrack.FromDate <= p.CurEvent.EventDate)
      TakeTrackRecords(atlas, p.CurEvent.EventDate);
    PlayEvent(atlas);
    if (p.StopRequested != 0) return EndRun(atlas);
    if (!NextInChain(atlas, p.ChainLimit, playedThisTick)) break;
    if (p.EventRecordNo < p.ChainLimit)
      ReadEventRecord(atlas.files.EventFile, p.EventRecordNo, p.CurEvent, s.files.RecordsScrambled);
  }

  if (firstTick) {
    if (takeBorders && p.CurTrack.FromDate <= p.CurrentDate) TakeTrackRecords(atlas, p.CurrentDate);
    ShowLabelsInUse(atlas);
    ShowMarkers(atlas);
    RefreshKey(atlas, p.KeyState);
    atlas.Ctl("StopButton").visible = true;
  }
  p.NextEventGap = p.ChainLimit != 0 ? p.CurEvent.EventDate - p.CurrentDate : 100;
  if (!firstTick) MoveAnimations(atlas);
  if (atlas.observers.tickPlayed) atlas.observers.tickPlayed();
  return true;
}

bool FinishTick(Atlas& atlas) {
  State& s = atlas.state;
  PlayerState& p = s.player;
  const auto& sw = s.settings.DisplaySwitch;
  const bool firstTick = p.CurrentDate == p.StartDate;
  if (!firstTick && !p.Seeking) {
    atlas.ui.Yield();
    if (p.HeadingShown == 0) atlas.ui.Yield();
  }
  if (p.CurrentDate > -1000 && p.TimeStep > 100) p.TimeStep = 100;
  double step = std::min(p.NextEventGap, p.TimeStep);
  if (sw[kSwitchSlowForAnimation] == 1) step = std::min(AnimationStepLimit(atlas, step), p.TimeStep);
  step = std::min(step, p.NextEventGap);
  if (step < 0.00015) step = 0.00015;

  if (firstTick) {
    atlas.ui.SetPointer(Pointer::Default);
    if (p.ReplayAtStart) ReplayStartEvents(atlas);
    ShowOpeningCaption(atlas);
  }
  if (p.CurrentDate >= p.EndDate) {
    if (p.StopRequested == 0) atlas.ui.MessageBox("That's all folks!");
    return EndRun(atlas);
  }
  p.PreviousClock = p.CurrentDate;
  p.CurrentDate = std::min(p.CurrentDate + step, p.EndDate);
  return true;
}

void ContinueScript(Atlas& atlas) {
  while (FinishTick(atlas) && PlayTickEvents(atlas)) {
  }
}

void ScriptPlayer(Atlas& atlas, double start, double end, int detailLevel) {
  if (BeginScript(atlas, start, end, detailLevel) && PlayTickEvents(atlas)) ContinueScript(atlas);
}

}  // namespace temporama
