#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// Starts a moving animation for the kind 2 or 3 event in CurEvent.
void StartAnimation(Atlas& atlas);

// The moving pass and the placement pass of every tick after the first.
void MoveAnimations(Atlas& atlas);

// With "Slow for animation" on: shortens the clock step so that no
// animation on its way moves more than 2 pixels on an axis in one tick.
double AnimationStepLimit(Atlas& atlas, double step);

}  // namespace temporama
