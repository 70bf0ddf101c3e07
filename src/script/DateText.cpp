#include "script/DateText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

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

double YearValue(int year, int month, int day, bool bc) {
  if (bc) return -(year + (12.0 - month) / 12.0 + (31.0 - day) / 372.0);
  return year + (month - 1) / 12.0 + (day - 1) / 372.0;
}

namespace {

// February has 29 days: the year-value formula has no leap years.
constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kLongestYear = 1e9;

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Trim(std::string& s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(0, 1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
}

// Takes an era suffix off `s`: true for BC, false for AD or none.
bool TakeEra(std::string& s, bool& named) {
  for (const char* bc : {"b.c.e.", "b.c.", "bce", "bc"}) {
    if (EndsWith(s, bc)) {
      s.resize(s.size() - std::string_view(bc).size());
      named = true;
      return true;
    }
  }
  for (const char* ad : {"a.d.", "ce", "ad"}) {
    if (EndsWith(s, ad)) {
      s.resize(s.size() - std::string_view(ad).size());
      named = true;
      return false;
    }
  }
  return false;
}

std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// "3.6m", "3.6 million", "10k", "12,000": a number of years with no month.
std::optional<double> YearsWithMultiplier(std::string s) {
  double multiplier = 1;
  for (auto [word, factor] : {std::pair{"million", 1e6}, {"m", 1e6}, {"thousand", 1e3}, {"k", 1e3}}) {
    if (EndsWith(s, word)) {
      s.resize(s.size() - std::string_view(word).size());
      multiplier = factor;
      break;
    }
  }
  Trim(s);
  // Thousands commas: groups of three digits after the first.
  std::string digits;
  std::size_t group = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ',') {
      digits += s[i];
      continue;
    }
    const std::size_t next = s.find(',', i + 1);
    const std::size_t length = (next == std::string::npos ? s.size() : next) - i - 1;
    if (length != 3 || (group == 0 && (i == 0 || i > 3))) return std::nullopt;
    ++group;
  }
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return std::nullopt;
  double years = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), years);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  years *= multiplier;
  if (!(years >= 1 && years <= kLongestYear) || years != std::floor(years)) return std::nullopt;
  return years;
}

}  // namespace

std::optional<double> ParseDateText(std::string_view text) {
  std::string s = Lower(text);
  Trim(s);
  bool named = false;
  bool bc = TakeEra(s, named);
  Trim(s);
  if (!s.empty() && s.front() == '-') {
    if (named) return std::nullopt;  // "-500 BC" says BC twice
    bc = true;
    s.erase(0, 1);
  }
  if (s.empty()) return std::nullopt;
  // Year, year-month or year-month-day.
  int parts[3] = {0, 1, 1};
  int count = 0;
  std::string_view rest = s;
  bool calendar = true;
  while (calendar) {
    const std::size_t dash = rest.find('-');
    const auto n = WholeNumber(rest.substr(0, dash));
    if (count == 3 || !n) {
      calendar = false;
      break;
    }
    parts[count++] = *n;
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  if (calendar) {
    const int year = parts[0], month = parts[1], day = parts[2];
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1]) return std::nullopt;
    return YearValue(year, month, day, bc);
  }
  if (s.find('-') != std::string::npos) return std::nullopt;
  const auto years = YearsWithMultiplier(s);
  if (!years) return std::nullopt;
  return YearValue(static_cast<int>(*years), 1, 1, bc);
}

}  // namespace temporama
