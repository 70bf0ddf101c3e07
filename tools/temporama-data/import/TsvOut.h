#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "import/GeoJson.h"

namespace temporama::import {

// "lat,lon lat,lon ..." with two decimals, longitude east-positive: the
// point-list form of the geography and border tables.
std::string PointList(const std::vector<LonLat>& points);
// "41.90N 12.50E": the place form of the tables.
std::string PlaceText(LonLat p);

// The number of characters of a UTF-8 text.
std::size_t Characters(const std::string& utf8);

// Appends printf-style formatted text to a log, whatever its length.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void Appendf(std::string& log, const char* format, ...);

// Writes a whole table (header row, rows) and fails loudly naming the file.
void WriteTable(const std::filesystem::path& path, const std::string& comment, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows);

}  // namespace temporama::import
