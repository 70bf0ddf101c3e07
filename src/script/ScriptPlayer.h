#pragma once
#include "atlas/Atlas.h"
#include "datafiles/Records.h"

namespace temporama {

// Plays the script from `start` to `end` (year values): runs the clock,
// plays every event as it becomes due, shows its caption and waits for the
// user. Returns when the end date has been played ("That's all folks!") or
// the user has quit; ScriptRunning is then False and the run's files closed.
void ScriptPlayer(Atlas& atlas, double start, double end, int detailLevel);

// Closes the files a run opened (track, base-map, start-points and icon
// files); the event, name and detail files stay open.
void CloseRunFiles(Atlas& atlas);

// The text step: shows the caption of record r and waits for a click (or
// the automatic delay). The category and level that decide it are those of
// `event` (the record being played, or an animation's own record).
void ShowEventText(Atlas& atlas, int r, const EventRecord& event);
void ShowEventText(Atlas& atlas, int r);  // with CurEvent

// Empties every table of the run (start of a run).
void ResetRunTables(Atlas& atlas);

}  // namespace temporama
