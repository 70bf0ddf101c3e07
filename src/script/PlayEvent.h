#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// Plays the due record in CurEvent (number EventRecordNo): retires expired
// marks, decides whether the event is shown, and acts by its kind.
void PlayEvent(Atlas& atlas);

// The place steps of a place event (and of an animation shown in place).
void PlaceSteps(Atlas& atlas);

}  // namespace temporama
