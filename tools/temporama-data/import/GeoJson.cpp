/*
 * Parses a GeoJSON FeatureCollection into Feature records, keeping only the properties and
 * geometry types the importer uses. ReadFeatures loads a whole file into memory and passes it to
 * ParseFeatures. ParseFeatures handles each feature in turn, and the geometry readers nest
 * downward from ReadPolygon through ReadLine to ReadPoint. Every error is a std::runtime_error
 * whose message is prefixed with the origin and the 1-based feature number.
 */
#include "import/GeoJson.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace temporama::import {
namespace {

using nlohmann::json;

// A value that is absent or not a string, JSON null included, gives an empty string.
std::string TextProperty(const json& props, const char* key) {
  auto it = props.find(key);
  if (it == props.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// Extra elements after the first two, such as an altitude, are ignored. Longitude may be up to 540
// in magnitude and latitude up to 90, so [200, 10] passes and [600, 10] throws.
LonLat ReadPoint(const json& p, const std::string& where) {
  if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
    throw std::runtime_error(where + ": a coordinate is not a [lon, lat] pair of numbers");
  LonLat q{p[0].get<double>(), p[1].get<double>()};
  if (!std::isfinite(q.lon) || !std::isfinite(q.lat) || std::abs(q.lon) > 540 || std::abs(q.lat) > 90)
    throw std::runtime_error(where + ": coordinate out of range");
  return q;
}

std::vector<LonLat> ReadLine(const json& a, const std::string& where) {
  if (!a.is_array()) throw std::runtime_error(where + ": a ring or line is not an array");
  std::vector<LonLat> out;
  out.reserve(a.size());
  for (const auto& p : a) out.push_back(ReadPoint(p, where));
  return out;
}

// Rings with fewer than three points are dropped, so the result can be an empty polygon, which
// callers still push.
Polygon ReadPolygon(const json& a, const std::string& where) {
  if (!a.is_array()) throw std::runtime_error(where + ": a polygon is not an array of rings");
  Polygon poly;
  for (const auto& r : a) {
    Ring ring = ReadLine(r, where);
    if (ring.size() >= 3) poly.push_back(std::move(ring));
  }
  return poly;
}

}  // namespace

std::vector<Feature> ParseFeatures(const std::string& text, const std::string& origin) {
  // Passing false for exceptions makes invalid text produce a discarded value instead of throwing
  // a parse error.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error(origin + ": not valid JSON");
  auto fs = doc.find("features");
  if (fs == doc.end() || !fs->is_array()) throw std::runtime_error(origin + ": no \"features\" array");
  std::vector<Feature> out;
  out.reserve(fs->size());
  for (std::size_t k = 0; k < fs->size(); ++k) {
    const json& f = (*fs)[k];
    const std::string where = origin + ": feature " + std::to_string(k + 1);
    Feature feature;
    if (auto p = f.find("properties"); p != f.end() && p->is_object()) {
      feature.name = TextProperty(*p, "NAME");
      // Falls back to lowercase "name" when NAME is missing, null or empty.
      if (feature.name.empty()) feature.name = TextProperty(*p, "name");
      feature.partOf = TextProperty(*p, "PARTOF");
      feature.subjectTo = TextProperty(*p, "SUBJECTO");
      // A fractional scalerank is converted to int.
      if (auto s = p->find("scalerank"); s != p->end() && s->is_number()) feature.scaleRank = s->get<int>();
    }
    auto g = f.find("geometry");
    // A feature whose geometry is missing, null or not an object is still output, with no polygons
    // and no lines.
    if (g != f.end() && g->is_object()) {
      const std::string type = g->value("type", "");
      auto c = g->find("coordinates");
      // Coordinates are required for any geometry object, even one whose type is not read below.
      if (c == g->end()) throw std::runtime_error(where + ": geometry without coordinates");
      if (type == "Polygon") {
        feature.polygons.push_back(ReadPolygon(*c, where));
      } else if (type == "MultiPolygon") {
        if (!c->is_array()) throw std::runtime_error(where + ": MultiPolygon is not an array");
        for (const auto& p : *c) feature.polygons.push_back(ReadPolygon(p, where));
      } else if (type == "LineString") {
        feature.lines.push_back(ReadLine(*c, where));
      } else if (type == "MultiLineString") {
        if (!c->is_array()) throw std::runtime_error(where + ": MultiLineString is not an array");
        for (const auto& l : *c) feature.lines.push_back(ReadLine(l, where));
      }
    }
    out.push_back(std::move(feature));
  }
  return out;
}

std::vector<Feature> ReadFeatures(const std::filesystem::path& path) {
  // Binary mode passes the bytes through unchanged for the parser.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseFeatures(text.str(), path.string());
}

}  // namespace temporama::import
