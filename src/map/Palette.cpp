#include "map/Palette.h"

#include <algorithm>
#include <array>
#include <optional>

#include "map/Projection.h"

namespace temporama {

namespace {

// [base][shade] as (red, green, blue); number = shade * 16 + base.
constexpr std::array<std::array<Rgb, 6>, 16> kPalette = {{
    {MakeRgb(0, 0, 0), MakeRgb(0, 0, 0), MakeRgb(0, 0, 0), MakeRgb(0, 0, 0), MakeRgb(0, 0, 0), MakeRgb(0, 0, 0)},
    {MakeRgb(0, 0, 127), MakeRgb(0, 70, 130), MakeRgb(10, 35, 130), MakeRgb(0, 64, 127), MakeRgb(0, 105, 130),
     MakeRgb(10, 35, 130)},
    {MakeRgb(0, 127, 0), MakeRgb(56, 95, 28), MakeRgb(21, 85, 28), MakeRgb(56, 135, 28), MakeRgb(0, 126, 63),
     MakeRgb(0, 105, 0)},
    {MakeRgb(0, 127, 127), MakeRgb(5, 145, 130), MakeRgb(5, 145, 130), MakeRgb(5, 145, 130), MakeRgb(60, 125, 100),
     MakeRgb(5, 145, 130)},
    {MakeRgb(255, 0, 0), MakeRgb(192, 0, 0), MakeRgb(187, 20, 60), MakeRgb(189, 23, 19), MakeRgb(189, 0, 60),
     MakeRgb(189, 23, 19)},
    {MakeRgb(127, 0, 127), MakeRgb(126, 15, 70), MakeRgb(176, 50, 136), MakeRgb(155, 0, 95), MakeRgb(135, 15, 135),
     MakeRgb(140, 65, 140)},
    {MakeRgb(127, 64, 0), MakeRgb(190, 123, 41), MakeRgb(187, 67, 0), MakeRgb(162, 67, 47), MakeRgb(126, 73, 35),
     MakeRgb(117, 52, 0)},
    {MakeRgb(192, 192, 192), MakeRgb(255, 195, 205), MakeRgb(209, 215, 218), MakeRgb(141, 189, 184),
     MakeRgb(230, 230, 230), MakeRgb(197, 192, 135)},
    {MakeRgb(127, 127, 127), MakeRgb(75, 78, 80), MakeRgb(75, 95, 80), MakeRgb(127, 127, 127), MakeRgb(126, 125, 91),
     MakeRgb(127, 95, 130)},
    {MakeRgb(0, 0, 255), MakeRgb(0, 0, 255), MakeRgb(0, 0, 255), MakeRgb(0, 0, 255), MakeRgb(0, 0, 255),
     MakeRgb(0, 0, 255)},
    {MakeRgb(0, 255, 0), MakeRgb(122, 239, 142), MakeRgb(0, 165, 80), MakeRgb(0, 250, 110), MakeRgb(129, 189, 63),
     MakeRgb(0, 189, 0)},
    {MakeRgb(0, 255, 255), MakeRgb(45, 235, 199), MakeRgb(0, 255, 255), MakeRgb(178, 255, 255), MakeRgb(138, 255, 230),
     MakeRgb(0, 190, 175)},
    {MakeRgb(255, 127, 0), MakeRgb(255, 137, 65), MakeRgb(250, 115, 130), MakeRgb(255, 168, 38), MakeRgb(255, 168, 38),
     MakeRgb(255, 168, 38)},
    {MakeRgb(255, 0, 255), MakeRgb(252, 63, 252), MakeRgb(254, 156, 247), MakeRgb(254, 156, 247), MakeRgb(195, 80, 130),
     MakeRgb(254, 133, 202)},
    {MakeRgb(255, 255, 0), MakeRgb(218, 194, 27), MakeRgb(210, 194, 0), MakeRgb(192, 192, 0), MakeRgb(210, 194, 0),
     MakeRgb(220, 220, 0)},
    {MakeRgb(255, 255, 255), MakeRgb(185, 220, 130), MakeRgb(192, 255, 192), MakeRgb(255, 255, 255),
     MakeRgb(223, 171, 106), MakeRgb(255, 185, 255)},
}};

// A display that shows at most this many of the 95 tested colours as
// patterns is still taken as one that does not dither.
constexpr int kDitheredColoursAllowed = 10;

}  // namespace

Rgb PaletteColour(int number) {
  if (number < 0 || number > 95) return kWhite;
  return kPalette[static_cast<std::size_t>(number % 16)][static_cast<std::size_t>(number / 16)];
}

void CheckDisplayColours(Atlas& atlas) {
  State& state = atlas.state;
  if (state.form1.Activated) return;

  Control& picture = atlas.Ctl("Picture1");
  Surface& pixels = *picture.pixels;
  picture.visible = true;
  // What the display shows at a pixel of the picture box.
  auto shown = [&](int x, int y) { return atlas.ui.DisplayedColour(pixels.Pixel(x, y), x, y); };

  picture.backColor = StandardColour(9);
  pixels.FillAll(picture.backColor);
  state.display.SeaColour = shown(1, 1);

  state.display.DitherDetected = false;
  int dithered = 0;
  for (int k = 1; k <= 95; ++k) {
    const Rgb wanted = PaletteColour(k);
    picture.backColor = wanted;
    pixels.FillAll(wanted);
    const Rgb p = shown(0, 0);
    // Only a pattern of unequal pixels is dithering; another solid colour is not.
    if (p != wanted && (shown(1, 1) != p || shown(1, 0) != p || shown(0, 1) != p)) ++dithered;
  }
  if (dithered > kDitheredColoursAllowed) state.display.DitherDetected = true;

  picture.visible = false;
  state.form1.Activated = true;
}

void FillRegion(Surface& surface, const DisplayState& d, int x, int y, int fill, int border) {
  // The frame's top and left sides lie on the map's first row and column,
  // the right and bottom just outside it, so a fill seeded on the map stays on it.
  const int right = RoundHalfEven(d.MapWidth + 1), bottom = RoundHalfEven(d.MapHeight + 1);
  const Rgb wall = StandardColour(border);
  // A frame in the wall colour keeps a fill seeded inside it to the pixels
  // within it, as a clip to them does; the frame is painted black either way.
  const PixelRect inside{1, 1, right, bottom};
  if (d.SeaColour == wall && inside.Contains(x, y)) {
    const std::optional<PixelRect> clip = surface.Clip();
    const PixelRect within = clip ? PixelRect{std::max(clip->x0, inside.x0), std::max(clip->y0, inside.y0),
                                              std::min(clip->x1, inside.x1), std::min(clip->y1, inside.y1)}
                                  : inside;
    if (within.Empty()) {
      surface.SetClip(0, 0, 0, 0);
    } else {
      surface.SetClip(within.x0, within.y0, within.x1, within.y1);
    }
    surface.BorderFill(x, y, PaletteColour(fill), wall);
    if (clip)
      surface.SetClip(clip->x0, clip->y0, clip->x1, clip->y1);
    else
      surface.RemoveClip();
  } else {
    surface.RectOutline(0, 0, right, bottom, d.SeaColour);
    surface.BorderFill(x, y, PaletteColour(fill), wall);
  }
  surface.RectOutline(0, 0, right, bottom, kBlack);
}

FillBox EventFillBox(State& state, const EventRecord& event, int left, int top) {
  const double width = state.display.MapWidth, height = state.display.MapHeight;
  FillBox box;
  if (event.Colour < 0) {
    // The event's own 16-pixel marker square.
    box.x1 = left;
    box.y1 = top;
    ClampValue(box.x1, 0, width);
    ClampValue(box.y1, 0, height);
    box.x2 = box.x1 + 16;
    box.y2 = box.y1 + 16;
  } else {
    const PixelPoint c1 = ProjectPoint(state, event.Lat2, event.Lon2);
    box.x1 = c1.x;
    box.y1 = c1.y;
    ClampValue(box.x1, 0, width);
    ClampValue(box.y1, 0, height);
    const PixelPoint c2 = ProjectPoint(state, event.BoxLat - 1.0, event.BoxLon - 1.0);
    box.x2 = c2.x;
    box.y2 = c2.y;
  }
  ClampValue(box.x2, 0, width);
  ClampValue(box.y2, 0, height);
  if (box.x1 == box.x2 || box.y1 == box.y2) box = {0, 0, RoundHalfEven(width), RoundHalfEven(height)};
  return box;
}

}  // namespace temporama
