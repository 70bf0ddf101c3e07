#include "kit/Places.h"

#include <charconv>
#include <cmath>

namespace temporama::kit {
namespace {

std::vector<std::string_view> SplitSpaces(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

// Digits with at most one decimal point, optionally after a minus sign:
// stricter than from_chars, which also takes exponents, "inf" and "nan".
std::optional<float> ParseDecimal(std::string_view text, bool allowSign) {
  std::string_view digits = text;
  if (allowSign && !digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  int points = 0, count = 0;
  for (char c : digits) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++count;
    else
      return std::nullopt;
  }
  if (count == 0 || points > 1) return std::nullopt;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseHemisphere(std::string_view token, char positive, char negative, float limit,
                                     std::string& why) {
  if (token.size() < 2 || (token.back() != positive && token.back() != negative)) {
    why = "'" + std::string(token) + "' is not degrees followed by " + positive + " or " + negative;
    return std::nullopt;
  }
  const auto value = ParseDecimal(token.substr(0, token.size() - 1), false);
  if (!value || *value > limit) {
    why =
        "'" + std::string(token) + "' is not a number of degrees from 0 to " + std::to_string(static_cast<int>(limit));
    return std::nullopt;
  }
  return token.back() == positive ? *value : -*value;
}

std::optional<Place> ParsePlaceTokens(std::string_view latText, std::string_view lonText, std::string& why) {
  const auto lat = ParseHemisphere(latText, 'N', 'S', 90, why);
  if (!lat) return std::nullopt;
  const auto lonWest = ParseHemisphere(lonText, 'W', 'E', 180, why);
  if (!lonWest) return std::nullopt;
  return Place{*lat, *lonWest};
}

}  // namespace

std::optional<Place> ParsePlace(std::string_view text, std::string& why) {
  const auto parts = SplitSpaces(text);
  if (parts.size() != 2) {
    why = "place '" + std::string(text) + "' is not of the form 41.90N 12.50E";
    return std::nullopt;
  }
  return ParsePlaceTokens(parts[0], parts[1], why);
}

std::optional<Place> ParseCommandLinePlace(std::string_view text, std::string& why) {
  const auto parts = SplitSpaces(text);
  const bool signedForm = parts.size() == 2 && ParseDecimal(parts[0], true) && ParseDecimal(parts[1], true);
  if (!signedForm) {
    if (auto place = ParsePlace(text, why)) return place;
    // Hemisphere letters: the reason ParsePlace gave says what is wrong.
    if (text.find_first_of("NSEW") != std::string_view::npos) return std::nullopt;
    why = "'" + std::string(text) +
          "' is not a place: latitude then longitude, as \"41.01 28.98\" (degrees north and east, negative for south "
          "and west) or \"41.01N 28.98E\"";
    return std::nullopt;
  }
  const float lat = *ParseDecimal(parts[0], true), lonEast = *ParseDecimal(parts[1], true);
  if (std::fabs(lat) > 90 || std::fabs(lonEast) > 180) {
    why = "'" + std::string(text) + "': the latitude must lie from -90 to 90 and the longitude from -180 to 180";
    return std::nullopt;
  }
  return Place{lat, lonEast == 0 ? 0.0f : -lonEast};
}

std::optional<Place> ParseLabelCell(std::string_view text, std::string& why) {
  const auto parts = SplitSpaces(text);
  int values[2] = {0, 0};
  const char letters[2] = {'R', 'C'};
  const int limits[2] = {24, 80};
  bool ok = parts.size() == 2;
  for (int i = 0; ok && i < 2; ++i) {
    const std::string_view p = parts[static_cast<std::size_t>(i)];
    ok = p.size() >= 2 && p.front() == letters[i];
    if (ok) {
      const auto [end, ec] = std::from_chars(p.data() + 1, p.data() + p.size(), values[i]);
      ok = ec == std::errc() && end == p.data() + p.size() && values[i] >= 1 && values[i] <= limits[i];
    }
  }
  if (!ok) {
    why = "label place '" + std::string(text) + "' is not of the form R12 C40 (row 1-24, column 1-80)";
    return std::nullopt;
  }
  return Place{static_cast<float>(values[0]), static_cast<float>(values[1])};
}

std::optional<std::vector<Place>> ParsePointList(std::string_view text, std::string& why) {
  std::vector<Place> points;
  for (std::string_view pair : SplitSpaces(text)) {
    const std::size_t comma = pair.find(',');
    std::optional<float> lat, lonEast;
    if (comma != std::string_view::npos) {
      lat = ParseDecimal(pair.substr(0, comma), true);
      lonEast = ParseDecimal(pair.substr(comma + 1), true);
    }
    // Longitudes run past 180 where a line continues across the date line.
    if (!lat || !lonEast || std::fabs(*lat) > 90 || std::fabs(*lonEast) > 360) {
      why = "point '" + std::string(pair) + "' is not lat,lon in degrees (north and east positive, |lon| <= 360)";
      return std::nullopt;
    }
    points.push_back(Place{*lat, -*lonEast});
  }
  if (points.size() < 2) {
    why = "a line needs at least two points";
    return std::nullopt;
  }
  return points;
}

std::optional<FillBox> ParseFillBox(std::string_view text, std::string& why) {
  const auto parts = SplitSpaces(text);
  if (parts.size() != 4) {
    why = "box '" + std::string(text) + "' is not two places, e.g. 60N 10W 35N 30E";
    return std::nullopt;
  }
  const auto first = ParsePlaceTokens(parts[0], parts[1], why);
  if (!first) return std::nullopt;
  const auto second = ParsePlaceTokens(parts[2], parts[3], why);
  if (!second) return std::nullopt;
  if (second->lat != std::trunc(second->lat) || second->lonWest != std::trunc(second->lonWest)) {
    why = "the second corner of box '" + std::string(text) + "' must be in whole degrees";
    return std::nullopt;
  }
  return FillBox{*first, static_cast<int>(second->lat), static_cast<int>(second->lonWest)};
}

std::optional<std::string> FormatFloat(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  return std::string(buf, end);
}

namespace {
std::optional<std::string> FormatHemisphere(float value, char positive, char negative) {
  const auto text = FormatFloat(std::signbit(value) ? -value : value);
  if (!text) return std::nullopt;
  return *text + (std::signbit(value) ? negative : positive);
}
}  // namespace

std::optional<std::string> FormatPlace(Place place) {
  const auto lat = FormatHemisphere(place.lat, 'N', 'S');
  const auto lon = FormatHemisphere(place.lonWest, 'W', 'E');
  if (!lat || !lon) return std::nullopt;
  return *lat + " " + *lon;
}

std::optional<std::string> FormatPointList(const std::vector<Place>& points) {
  std::string out;
  for (const Place& p : points) {
    const auto lat = FormatFloat(p.lat);
    const auto lonEast = FormatFloat(-p.lonWest);
    if (!lat || !lonEast) return std::nullopt;
    if (!out.empty()) out += ' ';
    out += *lat + "," + *lonEast;
  }
  return out;
}

std::string FormatWholePlace(int lat, int lonWest) {
  return std::to_string(std::abs(lat)) + (lat < 0 ? "S " : "N ") + std::to_string(std::abs(lonWest)) +
         (lonWest < 0 ? "E" : "W");
}

}  // namespace temporama::kit
