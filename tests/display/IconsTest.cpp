#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "display/Icons.h"
#include "map/Palette.h"
#include "support/TestAtlas.h"

namespace temporama {
namespace {

// The icon file's bytes written by hand rather than by the toolkit's writer,
// so that a byte order shared by the writer and the reader cannot hide.
TEST(Icons, EachTwoByteRecordHoldsTheLowerPixelInItsFirstByte) {
  kit::DataSet data;
  data.icons.resize(2);
  test::TestAtlas t(data);
  ASSERT_TRUE(t.started);
  std::vector<std::uint8_t> bytes(512, 0);
  for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = 0x09;  // icon 1: light blue all over
  auto record = [&](int r, std::uint8_t first, std::uint8_t second) {       // record r of icon 2
    bytes[static_cast<std::size_t>(256 + 2 * r)] = first;
    bytes[static_cast<std::size_t>(256 + 2 * r + 1)] = second;
  };
  record(0, 0x0F, 0x00);    // column 0, rows 0 and 1
  record(1, 0x00, 0x0E);    // column 0, rows 2 and 3
  record(8, 0x04, 0x0C);    // column 1, rows 0 and 1
  record(127, 0x02, 0x01);  // column 15, rows 14 and 15
  std::ofstream(t.dir.Path() + "winicons.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  DrawIcon(t.atlas, 2, 0, kIntoCurrent);
  const Surface& pixels = *t.atlas.Ctl("Current").pixels;
  struct Case {
    int x, y;
    Rgb colour;
  };
  for (const Case c : {Case{0, 0, kBlack}, Case{0, 1, StandardColour(15)}, Case{0, 2, StandardColour(14)},
                       Case{0, 3, kBlack}, Case{1, 0, StandardColour(12)}, Case{1, 1, MakeRgb(255, 127, 0)},
                       Case{15, 14, StandardColour(1)}, Case{15, 15, StandardColour(2)}, Case{5, 5, kBlack}}) {
    EXPECT_EQ(pixels.Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace temporama
