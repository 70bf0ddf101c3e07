#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/BaseMapSweep.h"
#include "map/BaseMap.h"
#include "map/MapTestSupport.h"
#include "map/Projection.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

// The base map of the shipped data set.
TEST(ShippedBaseMap, SeasAreBlueLandIsBlackAndNothingLeaks) {
  const std::string dir = test::ShippedDataDir("history6.dat");
  if (dir.empty()) GTEST_SKIP() << "no shipped data set";

  for (int height : {480, 1080}) {
    const MapSize size = MapSizeFor(height);
    maptest::MapAtlas m(size.width, size.height, size.surfaceWidth, height);
    m.atlas.state.display.ScreenScale = size.scale;
    SetUpView(m.atlas.state.view);
    m.atlas.state.files.DataDir = dir;
    m.atlas.state.player.CurrentDate = 1000;
    BuildBaseMap(m.atlas);
    WaterLineList(m.atlas, 0);
    DrawWaterLines(m.atlas);
    WaterLineList(m.atlas, 2);
    EXPECT_TRUE(m.ui.messages.empty()) << height << ": " << (m.ui.messages.empty() ? "" : m.ui.messages[0]);

    struct Place {
      const char* name;
      double lat, lon;  // longitude west-positive
      bool sea;
    };
    const Place places[] = {
        {"mid Pacific", 0, 150, true},
        {"mid Atlantic", 30, 40, true},
        {"Indian Ocean", -20, -80, true},
        {"Sahara", 23, -10, false},
        {"Siberia", 62, -100, false},
        {"Brazil", -10, 50, false},
        {"central Australia", -25, -133, false},
        {"Kansas", 38.5, 98.5, false},
    };
    for (const Place& p : places) {
      const PixelPoint px = ProjectPoint(m.atlas.state, p.lat, p.lon);
      EXPECT_EQ(m.surface().Pixel(px.x, px.y) == StandardColour(9), p.sea) << height << ": " << p.name;
    }
    // Every pixel is sea blue or land black; nothing else is drawn.
    for (Rgb pixel : m.surface().ShownPixels())
      ASSERT_TRUE(pixel == StandardColour(9) || pixel == kBlack) << height << ": colour " << std::hex << pixel;
  }
}

// Fractional desktop scaling gives any whole screen height; a sea seed that
// falls on the land side of a coast at one of them floods a continent. All
// 4,081 heights take minutes (`temporama-data check` sweeps them); this is
// the fixed sample of 264, and under the sanitizers every eighth of it.
TEST(ShippedBaseMap, NoSeaSeedFloodsLandAtAnyScreenHeight) {
  const std::string dir = test::ShippedDataDir("history6.dat");
  if (dir.empty()) GTEST_SKIP() << "no shipped data set";
  std::vector<int> heights = kit::SampleScreenHeights();
#ifdef TEMPORAMA_SANITIZED_BUILD
  std::vector<int> every8th;
  for (std::size_t i = 0; i < heights.size(); i += 8) every8th.push_back(heights[i]);
  heights = every8th;
#endif
  for (const kit::Problem& p : kit::SweepBaseMap(dir, heights)) ADD_FAILURE() << p.Text();
}

}  // namespace
}  // namespace temporama
