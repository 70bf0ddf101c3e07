#pragma once

namespace temporama {

// The event file stores three fields with a key added, so that the file is
// not plain to read. The writer adds what the reader subtracts:
//   UntilDate += IconNo * kUntilIconMultiplier + Colour * kUntilColourMultiplier
//   Lat       += Category * kLatCategoryMultiplier
//   Lon       += Colour * kLonColourMultiplier
// Small multipliers keep the scrambled values within single precision of
// the plain ones.
constexpr int kUntilIconMultiplier = 3;
constexpr int kUntilColourMultiplier = 7;
constexpr int kLatCategoryMultiplier = 5;
constexpr int kLonColourMultiplier = 2;

}  // namespace temporama
