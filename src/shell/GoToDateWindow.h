#pragma once
#include <optional>

#include "atlas/Atlas.h"

namespace temporama {

// The "Go to date" box: a date typed as people write it, Go or Enter to go
// there, Cancel or Escape to close the box.
void ShowGoToDate(Atlas& atlas);
bool IsGoToDateForm(const Atlas& atlas, const Form& form);
// A click in the box: with Go, the date typed when it is one of the
// script's (the box then closes; else a message says why and the box stays).
std::optional<double> GoToDateClicked(Atlas& atlas, Control& control);
// Hides the box and forgets it.
void CloseGoToDate(Atlas& atlas);

}  // namespace temporama
