#include "script/DateText.h"

#include <cmath>
#include <cstdio>

namespace temporama {

std::string MonthAbbrev(double v) {
  static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDecErr";
  if (!std::isfinite(v)) return "Err";
  const double f = std::fabs(v - std::trunc(v));
  int m = 1 + static_cast<int>(std::floor(12 * f + 0.001));
  if (v < 0) {
    m = 13 - m;
    if (m <= 0) m = 1;
  }
  if (m > 13) m = 13;
  return std::string(kMonths + 3 * (m - 1), 3);
}

std::string DateText(double v) {
  if (!std::isfinite(v)) return "Err";
  char digits[32];
  const double whole = std::trunc(std::fabs(v));
  std::snprintf(digits, sizeof digits, "%.0f", std::isfinite(whole) ? whole : 0.0);
  if (v < 0) return std::string(digits) + " BC";
  if (v < 1000) return std::string(digits) + " AD";
  return MonthAbbrev(v) + " " + digits;
}

}  // namespace temporama
