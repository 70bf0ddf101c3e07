#pragma once
#include <string>
#include <vector>

#include "kit/Check.h"

namespace temporama::kit {

// Checks that a click finds the region the reader sees. The full script is
// sought to each of `dates` at each screen height; there, for every live
// titled fill still showing at its seed, points spread over its visible
// region (its colour, connected to the seed, inside its box) are looked up
// as a click on a map label there would be, and every point that opens
// another title is reported, one line per fill and title opened, with the
// dates. So is every map label whose centre lies on no live fill's colour,
// where the lookup falls back to the nearest fill's box or a hidden place,
// unless what it finds there has the label's own name. So is every map
// label whose middle does not lie on the colour of its region (the live
// titled fill or Key line of its name), or whose name none of them has.
std::vector<Problem> CheckClicks(const std::string& dir, const std::vector<int>& screenHeights,
                                 const std::vector<double>& dates);

}  // namespace temporama::kit
