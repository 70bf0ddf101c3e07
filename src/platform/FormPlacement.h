#pragma once

namespace temporama {

// Where a maximised form's drawing area starts across its window, in window
// pixels. The layout is made for the screen's height and is 4:3 wide; a
// window wider than the form (a screen wider than 4:3) shows it centred,
// with equal margins (the odd pixel on the right); a window as wide or
// narrower shows it from its left edge, as it always did. The form always
// starts at the top of the window: it is made as high as the whole screen,
// more than the window's client area usually has, and its top holds the date.
int FormLeftInWindow(int windowWidth, int formWidth);

}  // namespace temporama
