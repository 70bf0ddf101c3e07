#pragma once
#include "atlas/Atlas.h"
#include "datafiles/Records.h"
#include "platform/Rgb.h"

namespace temporama {

// The 96 fill colours: base = n mod 16, shade = n div 16. Numbers outside
// 0..95 give white; every base 9 is the sea blue and every base 0 black.
Rgb PaletteColour(int number);

// Measures, at the first activation of the main window, how the display
// shows the sea colour and whether it dithers the palette (Picture1).
void CheckDisplayColours(Atlas& atlas);

// Border flood fill at (x, y) with palette colour `fill`, bounded by
// standard colour `border`, inside a frame drawn around the map in SeaColour
// (and black again afterwards).
void FillRegion(Surface& surface, const DisplayState& display, int x, int y, int fill, int border);

// The pixel rectangle an event's fill is clipped to.
struct FillBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const FillBox&) const = default;
};
FillBox EventFillBox(State& state, const EventRecord& event, int left, int top);

}  // namespace temporama
