// The render verb's command line: dates as people type them, the screen
// heights it draws for, the picture format its file name asks for, and the
// date it says it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/Dates.h"
#include "kit/RenderArgs.h"

namespace temporama::kit {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kFormats = {"png", "jpg", "jpeg", "bmp"};

TEST(RenderArgs, ReadsDatesHeightsAndFormats) {
  const struct {
    VerbArgs args;
    double date;  // year value asked for
    int height;
    const char* format;
  } cases[] = {
      {{"d", "--date", "-500", "--out", "m.png"}, YearValue(500, 1, 1, true), 1080, "png"},
      {{"d", "--date", "-44-03-15", "--out", "m.png"}, YearValue(44, 3, 15, true), 1080, "png"},
      {{"d", "--date", "500 BC", "--out", "m.png"}, YearValue(500, 1, 1, true), 1080, "png"},
      {{"d", "--date", "1453-05-29", "--height", "240", "--out", "m.JPG"}, YearValue(1453, 5, 29, false), 240, "jpg"},
      {{"d", "--height", "4320", "--out", "a.b/m.jpeg"}, 1997, 4320, "jpeg"},
      {{"d", "--date", "1460", "--era", "13", "--out", "m.png"}, 1460, 1080, "png"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto r = ParseRenderArgs(c.args, kFormats, error);
    ASSERT_TRUE(r) << c.args[2] << ": " << error;
    // In the files' precision, so that a tick at exactly that date stops the clock.
    EXPECT_EQ(r->date, static_cast<double>(ToFileDate(c.date))) << c.args[2];
    EXPECT_EQ(r->height, c.height);
    EXPECT_EQ(r->format, c.format);
    EXPECT_EQ(r->era, c.args.size() > 4 && c.args[3] == "--era" ? 13 : 0);
  }
}

TEST(RenderArgs, RefusesWithAReason) {
  const struct {
    VerbArgs args;
    const char* error;
  } cases[] = {
      {{"d", "--date", "-0", "--out", "m.png"}, "bad date '-0'"},
      {{"d", "--date", "1453-13", "--out", "m.png"}, "bad date '1453-13' (e.g."},
      {{"d", "--height", "100", "--out", "m.png"},
       "bad screen height '100': a whole number of pixels from 240 to 4320"},
      {{"d", "--height", "5000", "--out", "m.png"}, "from 240 to 4320"},
      {{"d", "--height", "1080x", "--out", "m.png"}, "bad screen height '1080x'"},
      {{"d", "--out", "m.gif"},
       "cannot write 'm.gif': name the picture with one of the endings .png, .jpg, .jpeg, .bmp"},
      {{"d", "--out", "pictures.d/map"}, "cannot write 'pictures.d/map'"},
      {{"d"}, "expects DIR and --out FILE"},
      {{"d", "--era", "0", "--out", "m.png"}, "bad era number '0': 1 to 22"},
      {{"d", "--era", "23", "--out", "m.png"}, "bad era number '23'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseRenderArgs(c.args, kFormats, error));
    EXPECT_THAT(error, HasSubstr(c.error));
  }
}

TEST(RenderArgs, SaysTheDateOfTheTickShown) {
  std::string error;
  const auto r = ParseRenderArgs({"d", "--date", "1453-05-29", "--out", "m.png"}, kFormats, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(ShownDateText(*r, r->date, "May 1453"), "the map at 1453-05-29 (date label 'May 1453')");
  EXPECT_EQ(ShownDateText(*r, ToFileDate(YearValue(1453, 7, 1, false)), "Jul 1453"),
            "the map at 1453-07 (date label 'Jul 1453'), the first tick at or after 1453-05-29");
  EXPECT_EQ(ShownDateText(*r, 1400, "1400"),
            "the map at 1400 (date label '1400'), where the script ends, before 1453-05-29");
}

}  // namespace
}  // namespace temporama::kit
