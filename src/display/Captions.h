#pragma once
#include "atlas/Atlas.h"

namespace temporama {

// Shows every icon and town marker whose slot is in use.
void ShowMarkers(Atlas& atlas);

// Hides caption slot 1 (title, text lines, pointer line, Photo button),
// then shows the markers again.
void HideSecondCaption(Atlas& atlas);

// Hides the icons Iconm(0..IconCount) and the first town marker Town(0)
// that overlap the rectangle (left, top)-(right, bottom).
void HideMarkersUnder(Atlas& atlas, double left, double top, double right, double bottom, bool icons = true,
                      bool town = true);

// The caption shown once when a run starts, after the start date's map.
void ShowOpeningCaption(Atlas& atlas);

// Clicks on the caption titles Label1(i) and text lines Label2(i).
void ClickCaptionTitle(Atlas& atlas, int index);
void ClickCaptionLine(Atlas& atlas, int index);

}  // namespace temporama
