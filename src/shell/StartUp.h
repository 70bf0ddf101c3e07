#pragma once
#include <string>

#include "atlas/Atlas.h"

namespace temporama {

// Sets every display switch on and the categories whose events get icons.
void SetDisplayDefaults(SettingsState& settings);

// Places the main-menu controls for the screen's scale.
void LayOutMainWindow(Atlas& atlas);

// Counts the yields one clock second holds, starting at the turn of a second.
double CalibrateSpeed(Ui& ui);

// Start-up of the program, before the main window appears: scale, layout,
// calibration, start values, the three files that stay open and the era
// list. False when a needed file is missing (a message naming it has been
// shown and the program should end).
bool StartUp(Atlas& atlas, const std::string& dataDir);

}  // namespace temporama
