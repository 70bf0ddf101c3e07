#pragma once
#include <cstdint>

namespace temporama {

// A 24-bit colour packed as 0x00RRGGBB. Surfaces store pixels in this form.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 255) << 16) | (static_cast<Rgb>(g & 255) << 8) | static_cast<Rgb>(b & 255);
}
constexpr int Red(Rgb c) { return static_cast<int>((c >> 16) & 255); }
constexpr int Green(Rgb c) { return static_cast<int>((c >> 8) & 255); }
constexpr int Blue(Rgb c) { return static_cast<int>(c & 255); }

// What reading a pixel outside a surface gives: equal to no colour.
constexpr Rgb kNoColour = 0xFFFFFFFFu;

constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// The 16 standard colour numbers used for lines, borders, label texts and
// icon pixels. Numbers outside 0..15 give white.
Rgb StandardColour(int number);

}  // namespace temporama
