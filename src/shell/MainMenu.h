#pragma once
#include "atlas/Atlas.h"

namespace temporama {

void ShowMainMenu(Atlas& atlas);
void HideMainMenu(Atlas& atlas);
void ShowEraScreen(Atlas& atlas);
void HideEraList(Atlas& atlas);

// Builds the base map for the view with the "Constructing the map" label.
void BuildMapForPeriod(Atlas& atlas);
// The same without the label: clears the map and draws the base map.
void DrawBaseMap(Atlas& atlas);

// Removes what a run left on the screen and closes the run's files.
void EndScriptRun(Atlas& atlas);

// A script run: the map, the player, the clean-up and the menu again.
void RunScript(Atlas& atlas, double start, double end, int detailLevel);

// "The Full Script": 3,600,000 BC to 1997.
void RunFullScript(Atlas& atlas);
// The full script from a date of it: the map as a play to that date shows
// it, then on as usual; with `record`, the caption of that event of the
// date is shown first.
void RunFullScriptFrom(Atlas& atlas, double date, int record = 0);
// A click on the era list's titles.
void ChooseEra(Atlas& atlas);
// Era `era` of the era list (from 1), as if its title were clicked; false
// when the list has no such era.
bool StartEra(Atlas& atlas, int era);
// The in-script Quit button.
void StopScript(Atlas& atlas);
// The automatic mode button: tells the user and switches the mode.
void SwitchAutomaticMode(Atlas& atlas);

}  // namespace temporama
