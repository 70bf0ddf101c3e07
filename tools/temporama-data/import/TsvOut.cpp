#include "import/TsvOut.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace temporama::import {

namespace {
std::string Fixed2(double v) {
  char buf[32];
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0) r = 0;
  std::snprintf(buf, sizeof buf, "%.2f", r);
  return buf;
}
}  // namespace

std::string PointList(const std::vector<LonLat>& points) {
  std::string s;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k) s += ' ';
    s += Fixed2(points[k].lat);
    s += ',';
    s += Fixed2(points[k].lon);
  }
  return s;
}

std::string PlaceText(LonLat p) {
  std::string lat = Fixed2(std::abs(p.lat)) + (p.lat < 0 ? "S" : "N");
  std::string lon = Fixed2(std::abs(p.lon)) + (p.lon < 0 ? "W" : "E");
  return lat + " " + lon;
}

void WriteTable(const std::filesystem::path& path, const std::string& comment, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
  if (!comment.empty()) out << "# " << comment << '\n';
  for (std::size_t k = 0; k < header.size(); ++k) out << (k ? "\t" : "") << header[k];
  out << '\n';
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) out << (k ? "\t" : "") << row[k];
    out << '\n';
  }
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace temporama::import
