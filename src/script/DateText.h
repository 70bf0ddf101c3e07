#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temporama {

// The date label's text for a year value: "500 BC", "800 AD", "Oct 1492".
std::string DateText(double yearValue);
// The three-letter month of a year value; "Err" for a month past December.
std::string MonthAbbrev(double yearValue);

// The year value of a calendar date: Y + (M-1)/12 + (D-1)/372 for AD, and
// -(Y + (12-M)/12 + (31-D)/372) for BC, so a BC fraction counts back from
// the end of the year.
double YearValue(int year, int month, int day, bool bc);

// A date as people type it, as a year value: "1453", "1453-05-29",
// "500 BC", "500 BCE", "-500", "800 AD", "3.6m BC", "3.6 million BC",
// "12,000 BC", "2000000 BC". A whole year with no month stands for its
// start (1 January; for BC the year's first day, the furthest from today).
// nullopt when the text is none of these or names an impossible date.
std::optional<double> ParseDateText(std::string_view text);

}  // namespace temporama
