#pragma once
#include "atlas/Atlas.h"

namespace temporama {

enum IconTarget : int { kIntoIconm = 0, kIntoCurrent = 1, kIntoAnim = 2 };

// The colour of an icon pixel's colour number: the standard colours, except
// 4, which is shown orange (palette colour 12).
Rgb IconPixelColour(int number);

// Paints icon n of the icon file into Iconm(index), Current (cleared first)
// or Anim(index). An icon number outside the file paints nothing.
void DrawIcon(Atlas& atlas, int n, int index, int target);

// A click on Iconm(index): the icon's event in caption slot 1, title only.
void ClickIcon(Atlas& atlas, int index);

}  // namespace temporama
