#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// Shows event `record` in caption slot `slot` (0 or 1): its title, a
// pointer line from its place and, when `autoText` is 1, up to three lines
// of detail text; otherwise the title with the "Detail" button. Ends with a
// refresh of the Key.
void ShowEventDetail(Atlas& atlas, int record, int slot, int autoText);

// At the start of a script that begins with the event file's first record:
// shows every place event in force, one per click.
void ReplayStartEvents(Atlas& atlas);

// The "Detail" button: the title and text of the event in caption slot 0.
void ClickDetailButton(Atlas& atlas);

}  // namespace temporama
