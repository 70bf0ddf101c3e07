#pragma once
#include <string>

namespace temporama {

// The date label's text for a year value: "500 BC", "800 AD", "Oct 1492".
std::string DateText(double yearValue);
// The three-letter month of a year value; "Err" for a month past December.
std::string MonthAbbrev(double yearValue);

}  // namespace temporama
