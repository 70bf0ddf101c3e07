#include "kit/Dates.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "script/DateText.h"

namespace temporama::kit {

double YearValue(int year, int month, int day, bool bc) { return temporama::YearValue(year, month, day, bc); }

float ToFileDate(double v) {
  float f = static_cast<float>(v);
  if (std::fabs(v) < 1e8 && std::trunc(static_cast<double>(f)) != std::trunc(v)) f = std::nextafter(f, 0.0f);
  return f;
}

namespace {

// February has 29 days in every year: the year-value formula has no leap
// years, and a 29 February is a date people write.
constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool ParseInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<double> ParseDate(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '=') {
    std::string raw(text.substr(1));
    double v = 0;
    auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
    if (ec != std::errc() || p != raw.data() + raw.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  bool bc = false;
  if (text.size() > 3 && text.substr(text.size() - 3) == " BC") {
    bc = true;
    text = Trim(text.substr(0, text.size() - 3));
  }
  int parts[3] = {0, 1, 1};
  int count = 0;
  while (true) {
    const std::size_t dash = text.find('-');
    if (count == 3 || !ParseInt(text.substr(0, dash), parts[count])) return std::nullopt;
    ++count;
    if (dash == std::string_view::npos) break;
    text.remove_prefix(dash + 1);
  }
  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1 && !(bc && year == 0)) return std::nullopt;  // no year 0 AD
  if (year == 0) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (day > kDaysInMonth[month - 1]) return std::nullopt;
  return YearValue(year, month, day, bc);
}

std::string FormatDate(float value) {
  const double v = value;
  const bool bc = v < 0;
  const double magnitude = std::fabs(v);
  // The calendar year of the value: for BC the fraction counts back, so a
  // value of -500.x lies in 500 BC. Near a year's end single precision may
  // put a date into the next whole number, so the years either side are
  // tried too, and the shortest text wins ("3600000 BC" over
  // "3600001-11-16 BC" for the same float).
  const double whole = std::trunc(magnitude);
  std::string best;
  for (double y : {whole, whole + 1, whole - 1}) {
    if (!(y >= 1 && y <= 1e8)) continue;  // also NaN
    const int year = static_cast<int>(y);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kDaysInMonth[month - 1]; ++day) {
        if (ToFileDate(YearValue(year, month, day, bc)) != value) continue;
        char buf[40];
        if (month == 1 && day == 1)
          std::snprintf(buf, sizeof buf, "%d", year);
        else if (day == 1)
          std::snprintf(buf, sizeof buf, "%d-%02d", year, month);
        else
          std::snprintf(buf, sizeof buf, "%d-%02d-%02d", year, month, day);
        if (best.empty() || std::strlen(buf) < best.size()) best = buf;
        break;  // later days of the month give longer texts
      }
    }
  }
  if (!best.empty()) return best + (bc ? " BC" : "");
  // A raw value. The shortest float text is read back through a double, and
  // in rare cases that double becomes a neighbouring float (by rounding, or
  // by ToFileDate keeping the year); the double's own shortest text is the
  // float exactly and never does.
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? p : buf);
  const auto back = ParseDate("=" + text);
  if (!back || ToFileDate(*back) != value) {
    auto [q, ec2] = std::to_chars(buf, buf + sizeof buf, v);
    text.assign(buf, ec2 == std::errc() ? q : buf);
  }
  return "=" + text;
}

}  // namespace temporama::kit
