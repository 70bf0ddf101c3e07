#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// One yield to the window system. While the player is seeking nothing is
// shown and no input is taken: the yield is left out and a caption waiting
// for a click counts as clicked, so every wait ends at once.
void YieldToUi(Atlas& atlas);

// Number of yields a timed wait lasts: the whole part of
// DelayPeriod * LoopsPerSecond / divisor (0 when below 1).
long long DelayYields(const State& state, double divisor);

// Yields until a click clears AwaitingClick or the run is being stopped.
void WaitForClick(Atlas& atlas);

// The wait of a caption outside automatic mode: for a click, or while the
// timeline plays, for a click or the timeline's seconds per caption.
void WaitForCaptionClick(Atlas& atlas);

// Sets AwaitingClick and yields up to `yields` times, ending early on a
// click or a stop.
void WaitForClickOrDelay(Atlas& atlas, long long yields);

// Yields `yields` times (animation pauses), ending early once the run is
// being stopped (Quit, or the main window closing).
void Pause(Atlas& atlas, long long yields);

}  // namespace temporama
