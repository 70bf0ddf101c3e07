/*
 * Text output helpers for the importer's tables: two-decimal numbers for point lists and places,
 * an appending printf-style log, a tab-separated table writer and a UTF-8 character count.
 */
#include "import/TsvOut.h"
#include <algorithm>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace temporama::import {

namespace {
std::string Fixed2(double v) {
  char buf[32];
  // Rounds to hundredths before printing; turning -0 into 0 makes -0.004 print "0.00" rather than
  // "-0.00".
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0) r = 0;
  std::snprintf(buf, sizeof buf, "%.2f", r);
  return buf;
}
}  // namespace

void Appendf(std::string& log, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring call uses up args, so a copy is kept for the real write.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // An empty result or a formatting error (n of 0 or less) leaves the log unchanged.
  if (n > 0) {
    const std::size_t at = log.size();
    // One extra byte holds the terminating null vsnprintf writes; the resize after drops it again.
    log.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(log.data() + at, static_cast<std::size_t>(n) + 1, format, again);
    log.resize(at + static_cast<std::size_t>(n));
  }
  va_end(again);
}

std::string PointList(const std::vector<LonLat>& points) {
  std::string s;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k) s += ' ';
    // Latitude comes first: {lon 12.5, lat 41.9} gives "41.90,12.50".
    s += Fixed2(points[k].lat);
    s += ',';
    s += Fixed2(points[k].lon);
  }
  return s;
}

std::string PlaceText(LonLat p) {
  // Signs become hemisphere letters: latitude -33.868 gives "33.87S".
  std::string lat = Fixed2(std::abs(p.lat)) + (p.lat < 0 ? "S" : "N");
  std::string lon = Fixed2(std::abs(p.lon)) + (p.lon < 0 ? "W" : "E");
  return lat + " " + lon;
}

void WriteTable(const std::filesystem::path& path, const std::string& comment, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps bare '\n' line ends on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
  if (!comment.empty()) out << "# " << comment << '\n';
  for (std::size_t k = 0; k < header.size(); ++k) out << (k ? "\t" : "") << header[k];
  out << '\n';
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) out << (k ? "\t" : "") << row[k];
    out << '\n';
  }
  // The stream is checked once after all writes, since its fail state sticks.
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}

std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace temporama::import
