#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// A map label (kind 5) in CurEvent: its name in capitals on the 80 x 24
// grid of the main window, nudged clear of the labels already shown.
void MapLabelStep(Atlas& atlas);

// A Key line (kind 6) in CurEvent.
void KeyLineStep(Atlas& atlas);

// Frees the Key lines and hides the map labels whose end date is before
// the clock.
void RetireKeyLines(Atlas& atlas);
void RetireMapLabels(Atlas& atlas);

// Makes every map label whose slot is in use visible (end of first tick).
void ShowLabelsInUse(Atlas& atlas);

}  // namespace temporama
