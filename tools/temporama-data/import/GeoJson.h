#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace temporama::import {

// A point in the raw data's convention: longitude positive EAST, degrees.
struct LonLat {
  double lon = 0, lat = 0;
  bool operator==(const LonLat&) const = default;
};

using Ring = std::vector<LonLat>;
// Outer ring first, then holes; filled by the even-odd rule.
using Polygon = std::vector<Ring>;

// One feature of a GeoJSON FeatureCollection with the properties the
// importer uses. Text properties that are null or absent are empty.
struct Feature {
  std::string name;                        // NAME (empty: unclaimed land) or `name` in Natural Earth
  std::string partOf;                      // PARTOF
  std::string subjectTo;                   // SUBJECTO
  int scaleRank = 0;                       // Natural Earth's scalerank
  std::vector<Polygon> polygons;           // Polygon / MultiPolygon
  std::vector<std::vector<LonLat>> lines;  // LineString / MultiLineString
};

// Reads a FeatureCollection. Throws std::runtime_error naming the file and
// the feature when the text is not GeoJSON or a coordinate is not a number.
std::vector<Feature> ReadFeatures(const std::filesystem::path& path);
// The same from text already in memory; `origin` names it in messages.
std::vector<Feature> ParseFeatures(const std::string& text, const std::string& origin);

}  // namespace temporama::import
