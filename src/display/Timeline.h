#pragma once
#include <vector>

#include "atlas/Atlas.h"

namespace temporama {

// The timeline under the map: the whole script from its start to its end,
// one equal segment per era so that deep time has its place without
// crushing the last few thousand years, the eras' starts marked and the
// run's date as a cursor; beside it the buttons of the time controls.

// Where dates lie on a timeline `width` pixels wide. `stops` are the
// segment ends, earliest first: the script's start, each era's start, the
// script's end.
class TimelineScale {
 public:
  TimelineScale(std::vector<double> stops, int width);
  // The pixel column of a date (dates outside the script at its ends).
  int XOf(double date) const;
  // The date at a pixel column (columns outside at the script's ends).
  double DateAt(int x) const;
  const std::vector<double>& Stops() const { return stops_; }

 private:
  std::vector<double> stops_;
  int width_;
};

// The scale of the main window's timeline control: the era starts of the
// era list between the script's start and end.
TimelineScale MainTimelineScale(Atlas& atlas);

// Places the time controls in the strip under the map.
void LayOutTimeControls(Atlas& atlas);
// Shows or hides the time controls (shown during a run).
void ShowTimeControls(Atlas& atlas, bool shown);
// Draws the timeline again when the cursor for the clock's date has moved
// (or always, with `force`).
void ShowTimelineDate(Atlas& atlas, bool force = false);

// The play control's caption for the current setting ("Play"/"Pause") and
// the speed button's ("1x", ...); seconds per caption for each speed.
const std::vector<double>& PlaySpeeds();
void ShowPlayControls(Atlas& atlas);

}  // namespace temporama
