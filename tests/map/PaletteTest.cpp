/*
 * Checks the palette lookup, the one-time display colour check, the bordered region fill and the
 * box an event fills. The palette is laid out as six shades of 16 numbers each, covering 0..95. In
 * every shade, offset 0 is black and offset 9 is blue, and any number outside the range comes back
 * white. TestDisplay fakes a screen that can show chosen colours as two alternating pixels, or
 * show the sea blue as a different solid blue. CheckDisplayColours reads these values on its first
 * call only.
 */
#include "map/Palette.h"

#include <gtest/gtest.h>

#include <set>

#include "map/MapTestSupport.h"
#include "map/Projection.h"

namespace temporama {
namespace {

using maptest::Grid;
using maptest::MapAtlas;

TEST(Palette, SamplesFromEveryShadeAndOutsideTheRange) {
  const std::pair<int, Rgb> cases[] = {
      {9, MakeRgb(0, 0, 255)},
      {25, MakeRgb(0, 0, 255)},
      {89, MakeRgb(0, 0, 255)},
      {96, kWhite},
      {-1, kWhite},
      {0, kBlack},
      {80, kBlack},
      {12, MakeRgb(255, 127, 0)},
      {4, MakeRgb(255, 0, 0)},
      {6, MakeRgb(127, 64, 0)},
      {17, MakeRgb(0, 70, 130)},
      {39, MakeRgb(209, 215, 218)},
      {50, MakeRgb(56, 135, 28)},
      {70, MakeRgb(126, 73, 35)},
      {95, MakeRgb(255, 185, 255)},
      {94, MakeRgb(220, 220, 0)},
      {61, MakeRgb(254, 156, 247)},
      {68, MakeRgb(189, 0, 60)},
      {76, MakeRgb(255, 168, 38)},
  };
  // The cases sample numbers from every shade, plus -1 and 96 just outside the range.
  for (auto [number, rgb] : cases) EXPECT_EQ(PaletteColour(number), rgb) << number;
  EXPECT_NE(PaletteColour(12), StandardColour(12));  // orange fill, red line
  // shade * 16 + offset goes over all six shades, for example shade 5 gives 89 for blue and 80 for
  // black.
  for (int shade = 0; shade < 6; ++shade) {
    EXPECT_EQ(PaletteColour(shade * 16 + 9), MakeRgb(0, 0, 255)) << "shade " << shade;
    EXPECT_EQ(PaletteColour(shade * 16), kBlack) << "shade " << shade;
  }
}

// A display that shows some palette colours as patterns of two unequal
// pixels and may show the sea blue as another solid blue.
class TestDisplay : public test::FakeUi {
 public:
  // Colours to be shown dithered.
  std::set<Rgb> dithered;
  // What the display shows for palette blue. Leaving it at the default means blue is shown
  // unchanged.
  Rgb shownForBlue = MakeRgb(0, 0, 255);
  Rgb DisplayedColour(Rgb colour, int x, int y) override {
    if (colour == MakeRgb(0, 0, 255)) return shownForBlue;
    // XOR with 0x010101 or 0x020202, chosen by the parity of x + y, gives a checkerboard of two
    // different pixel values, neither equal to the colour asked for.
    if (dithered.count(colour)) return ((x + y) % 2 == 0) ? (colour ^ 0x010101u) : (colour ^ 0x020202u);
    return colour;
  }
};

// Like MapAtlas, but the atlas reports through TestDisplay, and the surface is not resized.
struct DisplayAtlas {
  DisplayAtlas() { DesignMainForm(atlas.Form1()); }
  TestDisplay ui;
  Atlas atlas{ui};
};

// Counts palette numbers, not colours: a colour shared by several numbers in 1..95 counts once for
// each of them.
int NumbersShowing(const std::set<Rgb>& colours) {
  int n = 0;
  for (int k = 1; k <= 95; ++k) n += colours.count(PaletteColour(k)) ? 1 : 0;
  return n;
}

// Colours other than the sea blue that exactly `n` of the palette numbers
// 1..95 show (several numbers share some colours).
std::set<Rgb> ColoursOfNumbers(int n) {
  // Adds palette colours greedily in number order. A colour is kept only if the total count stays
  // at or below n, and the loop stops once n is reached. This does not always land on n exactly,
  // which is why callers assert the count.
  std::set<Rgb> chosen;
  for (int k = 1; k <= 95 && NumbersShowing(chosen) < n; ++k) {
    std::set<Rgb> next = chosen;
    next.insert(PaletteColour(k));
    // Blue is left out because its display is set through shownForBlue, not through dithering.
    if (PaletteColour(k) != MakeRgb(0, 0, 255) && NumbersShowing(next) <= n) chosen = next;
  }
  return chosen;
}

// Ten dithered numbers are still read as a plain display, while eleven set DitherDetected.
TEST(CheckDisplayColours, DitherThresholdIsMoreThanTenColours) {
  // Choose sets of colours that cover exactly 10 and 11 palette numbers.
  for (auto [wanted, expected] : {std::pair{10, false}, std::pair{11, true}}) {
    DisplayAtlas d;
    d.ui.dithered = ColoursOfNumbers(wanted);
    ASSERT_EQ(NumbersShowing(d.ui.dithered), wanted);
    CheckDisplayColours(d.atlas);
    EXPECT_EQ(d.atlas.state.display.DitherDetected, expected) << wanted << " dithered colours";
    EXPECT_EQ(d.atlas.state.display.SeaColour, MakeRgb(0, 0, 255));
    // Whatever the outcome, the check marks the form activated and leaves Picture1 hidden.
    EXPECT_TRUE(d.atlas.state.form1.Activated);
    EXPECT_FALSE(d.atlas.Ctl("Picture1").visible);
  }
}

// The six blue numbers are shown as solid 0,0,200, not as alternating pixels. So they change
// SeaColour but do not add to the ten dithered numbers.
TEST(CheckDisplayColours, SolidSubstituteForBlueBecomesTheSeaColourAndIsNotDithering) {
  DisplayAtlas d;
  d.ui.shownForBlue = MakeRgb(0, 0, 200);
  // Ten colours dithered plus the six blue numbers shown solid: still no dithering.
  d.ui.dithered = ColoursOfNumbers(10);
  ASSERT_EQ(NumbersShowing(d.ui.dithered), 10);
  CheckDisplayColours(d.atlas);
  EXPECT_EQ(d.atlas.state.display.SeaColour, MakeRgb(0, 0, 200));
  EXPECT_FALSE(d.atlas.state.display.DitherDetected);
}

// After the first call, the display is changed to substitute blue and dither 40 numbers. The state
// still holds the first call's results.
TEST(CheckDisplayColours, LaterActivationsMeasureNothing) {
  DisplayAtlas d;
  CheckDisplayColours(d.atlas);
  d.ui.shownForBlue = MakeRgb(0, 0, 200);
  d.ui.dithered = ColoursOfNumbers(40);
  CheckDisplayColours(d.atlas);
  EXPECT_EQ(d.atlas.state.display.SeaColour, MakeRgb(0, 0, 255));
  EXPECT_FALSE(d.atlas.state.display.DitherDetected);
}

TEST(FillRegion, FillsInsideTheFrameThatIsLeftBlack) {
  // A 5 x 3 map on a 9 x 6 surface: the frame runs from (0, 0) to (6, 4).
  MapAtlas m(5, 3, 9, 6);
  // Colour 7 marks everything the fill must leave alone. Columns 7 and 8 and row 5 lie outside the
  // frame and keep it.
  m.surface().FillAll(StandardColour(7));
  // This pixel is in the border colour 9, so the fill leaves it as it is and works around it.
  m.surface().SetPixel(3, 2, StandardColour(9));
  FillRegion(m.surface(), m.atlas.state.display, 2, 1, 10, 9);
  EXPECT_EQ(Grid(m.surface(), 9, 6), (std::vector<std::string>{
                                         "000000077",
                                         "0AAAAA077",
                                         "0AA9AA077",
                                         "0AAAAA077",
                                         "000000077",
                                         "777777777",
                                     }));
}

// Every pixel starts in border colour 9, so only the black frame is drawn and nothing inside is
// filled.
TEST(FillRegion, SeedOnTheBorderColourChangesOnlyTheFrame) {
  MapAtlas m(5, 3, 9, 6);
  m.surface().FillAll(StandardColour(9));
  FillRegion(m.surface(), m.atlas.state.display, 2, 1, 10, 9);
  EXPECT_EQ(Grid(m.surface(), 9, 6), (std::vector<std::string>{
                                         "000000099",
                                         "099999099",
                                         "099999099",
                                         "099999099",
                                         "000000099",
                                         "999999999",
                                     }));
}

TEST(FillRegion, FrameInTheSeaColourStopsAWhiteBorderedFill) {
  // Ice fills pass border 15 with the sea colour set to white for the call.
  MapAtlas m(5, 3, 9, 6);
  m.atlas.state.display.SeaColour = StandardColour(15);
  FillRegion(m.surface(), m.atlas.state.display, 1, 1, 15, 15);
  EXPECT_EQ(Grid(m.surface(), 9, 6), (std::vector<std::string>{
                                         "000000000",
                                         "0FFFFF000",
                                         "0FFFFF000",
                                         "0FFFFF000",
                                         "000000000",
                                         "000000000",
                                     }));
}

// A negative colour draws a 16-pixel marker square at (left, top), cut to the map. If the square
// falls wholly outside the map, the whole map is used instead. A positive colour spans the two
// corners without sorting them, and a map height of 1032.75 comes back as 1033.
TEST(EventFillBox, Cases) {
  struct Case {
    const char* what;
    double mapWidth, mapHeight;
    std::int16_t colour;
    float lat2, lon2;
    std::int16_t boxLat, boxLon;
    int left, top;
    FillBox expected;
  };
  const Case cases[] = {
      {"marker square", 638, 459, -1, 0, 0, 0, 0, 10, 20, {10, 20, 26, 36}},
      {"marker square at the corner is clamped", 638, 459, -3, 0, 0, 0, 0, 630, 455, {630, 455, 638, 459}},
      {"marker square beyond the map becomes the whole map", 638, 459, -1, 0, 0, 0, 0, 700, 500, {0, 0, 638, 459}},
      // Corner 1 at (50 N, 100 W) is (141, 98); corner 2 at (30 N, 60 W) is (212, 163).
      {"box between two places", 638, 459, 5, 50, 100, 31, 61, 0, 0, {141, 98, 212, 163}},
      {"reversed corners are kept", 638, 459, 5, 30, 60, 51, 101, 0, 0, {212, 163, 141, 98}},
      {"both corners east of the map", 638, 459, 5, 10, -200, 20, -250, 0, 0, {0, 0, 638, 459}},
      {"both corners south of the map", 638, 459, 5, -70, 10, -80, 30, 0, 0, {0, 0, 638, 459}},
      {"whole map with a fractional height", 1438, 1032.75, 5, 10, -200, 20, -250, 0, 0, {0, 0, 1438, 1033}},
  };
  for (const Case& c : cases) {
    State s;
    s.display.MapWidth = c.mapWidth;
    s.display.MapHeight = c.mapHeight;
    SetUpView(s.view);
    EventRecord e;
    e.Colour = c.colour;
    e.Lat2 = c.lat2;
    e.Lon2 = c.lon2;
    e.BoxLat = c.boxLat;
    e.BoxLon = c.boxLon;
    const FillBox box = EventFillBox(s, e, c.left, c.top);
    EXPECT_EQ(box, c.expected) << c.what << ": got " << box.x1 << "," << box.y1 << "," << box.x2 << "," << box.y2;
  }
}

}  // namespace
}  // namespace temporama
