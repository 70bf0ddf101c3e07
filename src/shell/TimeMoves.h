#pragma once
#include <optional>
#include <string>

#include "atlas/Atlas.h"

namespace temporama {

// Moves in time during a run. A request ends the run's current wait and
// unwinds the run; PlayRun then makes the move and plays on from there, as
// a normal play would stand at the new date. Requests outside a run, while
// the run is being quit or the window closes, are ignored.
void RequestTimeMove(Atlas& atlas, const TimeMove& move);
// To the tick that first reaches `date`; its captions wait as usual.
void RequestGoToDate(Atlas& atlas, double date);
// To the tick that first reaches the date of event `record`, whose caption
// is then shown first, before the tick's others.
void RequestGoToEvent(Atlas& atlas, double date, int record);
// Back to the caption shown before the current one: the map as it stood
// just after that event, with its caption.
void RequestStepBack(Atlas& atlas);
// To the previous (-1) or next (+1) era start of the era list.
void RequestEraStep(Atlas& atlas, int direction);
// A century back (-1) or on (+1).
void RequestCenturyStep(Atlas& atlas, int direction);

// The era start a step by era goes to from the run's clock; nullopt when
// there is none further that way.
std::optional<double> EraStepTarget(const State& state, int direction);

// Plays a run of [start, end] as ScriptPlayer does, making each time move
// asked for meanwhile, until the run ends. A move already asked for when it
// is called (a start at a date) is made first. A move to a date before an
// era run's start plays on as the full script.
void PlayRun(Atlas& atlas, double start, double end, int detailLevel);

// A date typed by the user, checked against the script's period: the year
// value, or the message that says why it cannot be gone to.
struct DateCheck {
  std::optional<double> date;
  std::string message;
};
DateCheck CheckScriptDate(const std::string& text);

}  // namespace temporama
