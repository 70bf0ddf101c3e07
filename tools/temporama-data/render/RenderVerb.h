#pragma once
#include "kit/Verbs.h"

namespace temporama::kit {

// render DIR --date Y --height H --out map.png: plays the full script
// headlessly up to date Y on a screen H pixels high and writes the map with
// its labels and markers as a PNG picture.
int RunRender(const VerbArgs& args);

}  // namespace temporama::kit
