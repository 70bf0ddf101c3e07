#pragma once
#include "atlas/Atlas.h"
#include "map/Palette.h"
#include "map/Projection.h"

namespace temporama {

// The fill steps of a place event in CurEvent, with its icon position and
// fill box: a titled fill is recorded for clicks, and the fill is drawn
// between the borders of its date inside its box (ice before 8000 BC into
// the unkept overlay), on the first tick only while borders are shown.
void FillSteps(Atlas& atlas, PixelPoint iconPosition, FillBox box);

// The drawing part of the fill steps alone: the fill of CurEvent between
// the borders of its date inside `box`, nothing recorded.
void PaintFill(Atlas& atlas, FillBox box);

// Removes the ice: the unkept overlay goes, the kept map stays, keep
// drawing is on again and the water lines are redrawn.
void RemoveIce(Atlas& atlas);

// Records a fill in the first free row of FillTable, if any.
void RecordFill(Atlas& atlas, PixelPoint iconPosition, FillBox box);

}  // namespace temporama
