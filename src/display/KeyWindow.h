#pragma once
#include <vector>

#include "atlas/Atlas.h"

namespace temporama {

// Where one shown line of the Key goes, in twips (15 twips = 1 pixel at
// the designed resolution).
struct KeyLinePlace {
  int slot = 0;  // k: the KeyColour row
  int labelLeft = 0, labelTop = 0;
  int swatchLeft = 0, swatchTop = 0, swatchHeight = 255;
  bool circle = false;
};
struct KeyLayout {
  std::vector<KeyLinePlace> lines;
  int width = 0, height = 0;  // outer window size in twips
};

// The layout of the Key for the lines in use (KeyColour above 0), in slot
// order: up to eleven in the first column, the rest at the top of a second.
KeyLayout LayOutKey(const TablesState& tables);

// Rebuilds the Key window from the Key lines and shows it when it has at
// least one line; mode 0 does nothing at all.
void RefreshKey(Atlas& atlas, int mode);

// Destroys the Key window with the lines it created (end of a run).
void CloseKeyWindow(Atlas& atlas);

// Creates the Key window with its line 0 if it does not exist.
Form& KeyForm(Atlas& atlas);

}  // namespace temporama
