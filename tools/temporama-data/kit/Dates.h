#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temporama::kit {

// The year value of a calendar date: Y + (M-1)/12 + (D-1)/372 for AD, and
// -(Y + (12-M)/12 + (31-D)/372) for BC, so a BC fraction counts back from
// the end of the year.
double YearValue(int year, int month, int day, bool bc);

// A year value as the files hold it, in single precision: the nearest
// float, unless that lies in another year (far back in time, where floats
// are a quarter of a year apart), in which case the float next to it toward
// zero, so that "2300000 BC" still shows as 2300000 BC.
float ToFileDate(double yearValue);

// Parses a date as the text sources write it: "1066", "1066-10",
// "1066-10-14", "500 BC", "44-03-15 BC", or "=1066.75" for a raw year value.
// nullopt when the text is none of these or names an impossible date.
std::optional<double> ParseDate(std::string_view text);

// The shortest date text that parses back to exactly the same 32-bit float,
// preferring calendar forms over a raw year value.
std::string FormatDate(float value);

}  // namespace temporama::kit
