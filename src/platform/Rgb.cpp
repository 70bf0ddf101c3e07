#include "platform/Rgb.h"

#include <array>

namespace temporama {

Rgb StandardColour(int number) {
  static constexpr std::array<Rgb, 16> kColours = {
      MakeRgb(0, 0, 0),       MakeRgb(0, 0, 128),   MakeRgb(0, 128, 0),   MakeRgb(0, 128, 128),
      MakeRgb(128, 0, 0),     MakeRgb(128, 0, 128), MakeRgb(128, 128, 0), MakeRgb(192, 192, 192),
      MakeRgb(128, 128, 128), MakeRgb(0, 0, 255),   MakeRgb(0, 255, 0),   MakeRgb(0, 255, 255),
      MakeRgb(255, 0, 0),     MakeRgb(255, 0, 255), MakeRgb(255, 255, 0), MakeRgb(255, 255, 255)};
  if (number < 0 || number > 15) return kWhite;
  return kColours[static_cast<std::size_t>(number)];
}

}  // namespace temporama
