#pragma once
#include <array>
#include <string>
#include <vector>

#include "atlas/Atlas.h"

namespace temporama {

// Where one shown line of the Key goes, in twips (15 twips = 1 pixel at
// the designed resolution).
struct KeyLinePlace {
  int slot = 0;  // k: the KeyColour row
  int labelLeft = 0, labelTop = 0;
  int swatchLeft = 0, swatchTop = 0, swatchHeight = 255;
  int rows = 1;  // lines of text the name takes
  bool circle = false;
};
struct KeyLayout {
  std::vector<KeyLinePlace> lines;
  int width = 0, height = 0;  // outer window size in twips
  int rows = 0;               // lines of text in the fuller column
};

// The designed width of a Key name, in twips.
inline constexpr int kKeyLabelWidth = 1800;

// The layout of the Key for the lines in use (KeyColour above 0), in slot
// order: up to eleven lines of text in the first column, the rest at the
// top of a second; with `oneColumn` all of them in one. `labelWidth` (twips)
// is the width of the names' column, at least the designed one. `rows`
// gives the lines of text each slot's name takes (one when not given); a
// name of two lines that would not fit in the first column starts the
// second.
KeyLayout LayOutKey(const TablesState& tables, int labelWidth = kKeyLabelWidth, bool oneColumn = false,
                    const std::array<int, 13>* rows = nullptr);

// `name` broken into two lines that are each at most `width` pixels wide in
// the Key's lettering: after the last space (dropped) or hyphen (kept) that
// lets the first line fit. Empty when no break gives two lines that fit.
// `scale` is the lettering's size against the design's.
std::string TwoLineKeyName(Ui& ui, const std::string& name, int width, double scale = 1);

// Where the Key window goes, in pixels of the main form.
struct KeySpot {
  int left = 0, top = 0;
  bool beside = false;  // in the space right of the form, in one column
};
// On a screen wider than the form by at least the Key's width (`width` x
// `height` pixels in one column), the form is shown centred and the Key goes
// to the right of it, into the side space, or flush with the screen's right
// edge when that space is narrower than the Key. Otherwise, and when the
// screen's width is not known (0), it stays at its designed place over the
// left of the map.
// `scale` grows the designed place and the gap beside the form with the
// Key's lettering.
KeySpot PlaceKey(int screenWidth, int formWidth, int formHeight, int width, int height, double scale = 1);

// Rebuilds the Key window from the Key lines and shows it when it has at
// least one line; mode 0 does nothing at all.
void RefreshKey(Atlas& atlas, int mode);

// Destroys the Key window with the lines it created (end of a run).
void CloseKeyWindow(Atlas& atlas);

// Creates the Key window with its line 0 if it does not exist.
Form& KeyForm(Atlas& atlas);

}  // namespace temporama
