#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// True when the pointer (MouseX, MouseY) is on a town marker in use; its
// event is then shown in caption slot 1 with its text.
bool TownAtMouse(Atlas& atlas);

// Shows the event of the coloured region under a map label's centre (x, y),
// alternating between the top and the nearest matching region on repeated
// clicks; over uncoloured land, the nearest hidden place event.
void RegionLookup(Atlas& atlas, int x, int y);

// A click on the main window's map, not on a control.
void ClickMap(Atlas& atlas);

// A click on the map label State(index): a region lookup at its centre.
void ClickMapLabel(Atlas& atlas, int index);

}  // namespace temporama
