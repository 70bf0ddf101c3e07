#include "import/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "import/Geography.h"
#include "import/MapRaster.h"
#include "import/Simplify.h"
#include "import/TsvOut.h"
#include "kit/Dates.h"

namespace temporama::import {

int PolityColour(const std::string& name) {
  static const std::vector<int> allowed = [] {
    std::vector<int> v;
    for (int n = 1; n < 96; ++n)
      if (n % 16 != 0 && n % 16 != 9 && n % 16 != 15) v.push_back(n);
    return v;
  }();
  std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return allowed[h % allowed.size()];
}

std::string PieceBox(const Piece& p) {
  // North-west corner with a margin, south-east corner rounded outward to
  // whole degrees: the program stores the second corner in whole degrees.
  const double north = std::min(80.0, p.north + 1), west = std::max(-180.0, p.west - 1);
  const double south = std::max(-60.0, std::floor(p.south - 1)), east = std::min(180.0, std::ceil(p.east + 1));
  return PlaceText({RoundCoordinate(west), RoundCoordinate(north)}) + " " + PlaceText({east, south});
}

std::string CodePageText(const std::string& utf8, std::size_t maxChars) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t k = 0; k < utf8.size() && count < maxChars;) {
    const unsigned char c = static_cast<unsigned char>(utf8[k]);
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    if (k + len > utf8.size()) break;
    unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (std::size_t m = 1; m < len; ++m) cp = (cp << 6) | (static_cast<unsigned char>(utf8[k + m]) & 0x3Fu);
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) {
      out.append(utf8, k, len);
      ++count;
    } else if (cp == 0x2019 || cp == 0x2018) {
      out += '\'';
      ++count;
    } else if (cp == 0x2013 || cp == 0x2014) {
      out += '-';
      ++count;
    }
    k += len;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {

constexpr double kMajorArea = 100;  // square degrees: a polity worth a caption and a label
constexpr int kKeyLines = 13;
constexpr int kLabelsPerSlice = 10;

// Grid place "R12 C40" of a label centred over a point of the map.
std::string LabelPlace(LonLat p, const std::string& text) {
  const double x = (p.lon + 180) / 360 * 638, y = (80 - p.lat) / 140 * 459;  // 480-line map pixels
  int col = static_cast<int>(std::lround(x / 640 * 80)) + 1 - static_cast<int>(text.size() * 7 / 16);
  int row = static_cast<int>(std::lround(y / 480 * 24)) + 1;
  col = std::clamp(col, 1, 80);
  row = std::clamp(row, 1, 24);
  return "R" + std::to_string(row) + " C" + std::to_string(col);
}

std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool SamePiece(const Piece& a, const Piece& b) {
  return a.polity == b.polity && std::abs(a.cells - b.cells) <= std::max(20L, a.cells / 200) &&
         std::abs(a.inner.lon - b.inner.lon) < 0.3 && std::abs(a.inner.lat - b.inner.lat) < 0.3;
}

}  // namespace

std::vector<RegionEvent> DeriveRegionEvents(const PoliticalMap& pm, const PolityTable& names, std::string& log) {
  std::vector<RegionEvent> events;
  // What the names table did, for the log: source names it lacks (with the
  // first map showing each), polities shown after a row ends them, and
  // records carried into a map year where the table names them otherwise.
  std::map<std::string, int> unknown;
  std::set<std::string> unknownUnnamed;  // only in untitled fills, whose names the atlas never shows
  std::set<std::string> endedShown;
  long renamed = 0, carriedStale = 0;
  std::set<std::string> longKeys, blankNames;
  auto push = [&](RegionEvent e, int polity) {
    e.polity = polity;
    events.push_back(std::move(e));
  };
  // Life and size of every polity over the slices.
  std::map<int, double> lastUntil;
  std::map<int, long> maxCells;
  for (const SliceResult& s : pm.slices) {
    std::map<int, long> cells;
    for (const Piece& p : s.pieces) cells[p.polity] += p.cells;
    for (auto [id, n] : cells) {
      lastUntil[id] = s.until;
      maxCells[id] = std::max(maxCells[id], n);
    }
  }
  std::set<int> titled;
  struct Open {
    Piece piece;
    std::size_t event;
  };
  std::vector<Open> open;
  std::map<int, std::size_t> openLabel, openKey;
  long fills = 0, black = 0, titles = 0, labels = 0, keys = 0;
  for (std::size_t k = 0; k < pm.slices.size(); ++k) {
    const SliceResult& s = pm.slices[k];
    // A fill before 8000 BC would clear the ice overlay instead of filling:
    // the first post-glacial slice paints on the last day of 8000 BC.
    const double date = std::max(s.from, -8000.0);
    if (s.until < -8000) continue;
    // The seed must stay inside the piece on the 480-line map once its
    // borders are simplified: half the simplification plus most of a pixel,
    // counted in cells along the longitude (the coarser direction).
    auto minInner = [&](const Piece& p) {
      const double tolerance = p.west < kWestLon ? s.westTolerancePx : s.tolerancePx;
      return (0.5 * tolerance + 0.7) / (pm.land.res * 638.0 / 360.0);
    };
    std::map<int, PolityTable::Shown> shownNames;
    auto shown = [&](int id) -> const PolityTable::Shown& {
      auto it = shownNames.find(id);
      if (it != shownNames.end()) return it->second;
      const std::string& source = pm.registry.Name(id);
      PolityTable::Shown n = names.At(source, s.from);
      if (!n.known && !IsCulturalRegion(source)) unknown.emplace(source, s.file.year);
      if (n.ended)
        endedShown.insert("'" + source + "' on the map of " + SliceDateText(s.file.year) +
                          " (ended by the row of line " + std::to_string(n.line) + ")");
      return shownNames.emplace(id, std::move(n)).first->second;
    };
    std::vector<Open> next;
    // Largest piece of each polity first, so that the titled fill is its main piece.
    std::vector<const Piece*> order;
    for (const Piece& p : s.pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->cells > b->cells; });
    for (const Piece* p : order) {
      if (p->polity != 0 && !names.Knows(pm.registry.Name(p->polity)) && !IsCulturalRegion(pm.registry.Name(p->polity)))
        unknownUnnamed.insert(pm.registry.Name(p->polity));
      // An island is seeded however thin: where its seed misses it at some
      // screen height it falls on the sea, and a fill seeded on the sea
      // paints nothing. A piece with land neighbours could paint theirs.
      if (p->innerDistance < minInner(*p) && !p->island) continue;
      auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return SamePiece(o.piece, *p); });
      if (same != open.end()) {
        RegionEvent& e = events[same->event];
        if (e.title.empty()) e.until = s.until;
        next.push_back({*p, same->event});
        continue;
      }
      if (p->polity == 0 && k == 0) continue;  // land starts black
      RegionEvent e;
      e.date = date;
      e.until = s.until;
      e.place = PlaceText({RoundCoordinate(p->inner.lon), RoundCoordinate(p->inner.lat)});
      e.box = PieceBox(*p);
      e.colour = p->polity == 0 ? 0 : PolityColour(pm.registry.Name(p->polity));
      if (p->polity == 0)
        ++black;
      else
        ++fills;
      if (p->polity != 0 && maxCells[p->polity] * pm.land.res * pm.land.res >= kMajorArea && !titled.count(p->polity)) {
        titled.insert(p->polity);
        const std::string name = CodePageText(shown(p->polity).name, 40);
        renamed += name != CodePageText(pm.registry.Name(p->polity), 40);
        e.title = name;
        e.level = 5;
        e.until = lastUntil[p->polity];
        e.text1 = CodePageText(name + " on the map of " + SliceDateText(s.file.year) + ".", 78);
        ++titles;
      }
      // The records a polity gets follow the source alone, whatever the
      // table names it, so that names never add records: a source name of
      // blanks was written as a single fill, and stays one.
      if (!e.title.empty() && !CodePageText(pm.registry.Name(p->polity), 40).empty()) {
        // The titled fill stays live for the polity's life, and a run started
        // later repaints it at its old place before the untitled fills: an
        // untitled twin that lives as long as the piece does repaints the
        // piece last, where a later piece of another polity would otherwise
        // keep the titled colour.
        RegionEvent twin = e;
        twin.title.clear();
        twin.text1.clear();
        twin.level = 1;
        twin.until = s.until;
        push(std::move(e), p->polity);
        next.push_back({*p, events.size()});
        push(std::move(twin), p->polity);
        continue;
      }
      next.push_back({*p, events.size()});
      push(std::move(e), p->polity);
    }
    open = std::move(next);

    // The largest polities of the slice: labels and Key lines.
    std::map<int, long> cells;
    std::map<int, const Piece*> biggest;
    for (const Piece& p : s.pieces) {
      if (p.polity == 0) continue;
      cells[p.polity] += p.cells;
      if (!biggest.count(p.polity) || biggest[p.polity]->cells < p.cells) biggest[p.polity] = &p;
    }
    std::vector<std::pair<long, int>> ranking;
    for (auto [id, n] : cells) ranking.push_back({-n, id});
    std::sort(ranking.begin(), ranking.end());
    std::map<int, std::size_t> nextLabel, nextKey;
    for (std::size_t r = 0; r < ranking.size() && r < static_cast<std::size_t>(kKeyLines); ++r) {
      const int id = ranking[r].second;
      const std::string name = CodePageText(shown(id).name, 40);
      const std::string keyName = CodePageText(shown(id).key, 40);
      if (name.empty() || keyName.empty()) {
        // A name of blanks or of letters the code page lacks: a Key line or
        // label without text would only puzzle the reader.
        blankNames.insert(pm.registry.Name(id));
        continue;
      }
      if (auto it = openKey.find(id); it != openKey.end()) {
        carriedStale += events[it->second].title != keyName;
        events[it->second].until = s.until;
        nextKey[id] = it->second;
      } else {
        RegionEvent e;
        e.date = date;
        e.until = s.until;
        e.kind = "key";
        e.title = keyName;
        renamed += keyName != CodePageText(pm.registry.Name(id), 40);
        if (Characters(keyName) > kKeyNameChars) longKeys.insert(keyName);
        e.colour = PolityColour(pm.registry.Name(id));
        nextKey[id] = events.size();
        push(std::move(e), id);
        ++keys;
      }
      if (r >= static_cast<std::size_t>(kLabelsPerSlice) || -ranking[r].first * pm.land.res * pm.land.res < kMajorArea)
        continue;
      // A label stays while its middle does; it keeps the name it was
      // written with, centred on it.
      const std::string place = LabelPlace(biggest[id]->inner, name);
      if (auto it = openLabel.find(id);
          it != openLabel.end() &&
          events[it->second].place == LabelPlace(biggest[id]->inner, events[it->second].title)) {
        carriedStale += events[it->second].title != name;
        events[it->second].until = s.until;
        nextLabel[id] = it->second;
      } else {
        RegionEvent e;
        e.date = date;
        e.until = s.until;
        e.kind = "label";
        e.title = name;
        renamed += name != CodePageText(pm.registry.Name(id), 40);
        e.place = place;
        nextLabel[id] = events.size();
        push(std::move(e), id);
        ++labels;
      }
    }
    openLabel = std::move(nextLabel);
    openKey = std::move(nextKey);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const RegionEvent& a, const RegionEvent& b) { return a.date < b.date; });
  char line[200];
  std::snprintf(line, sizeof line, "regions: %ld fills (%ld titled), %ld black fills, %ld labels, %ld Key lines\n",
                fills, titles, black, labels, keys);
  log += line;
  std::snprintf(line, sizeof line,
                "names: %ld titles, labels and Key lines named by the polity table otherwise than the source; "
                "%ld carried into a map year where the table names them otherwise\n",
                renamed, carriedStale);
  log += line;
  for (const auto& [source, year] : unknown) unknownUnnamed.erase(source);
  std::snprintf(
      line, sizeof line,
      "names: %zu source names the polity table does not know shown by name, %zu more only in untitled fills\n",
      unknown.size(), unknownUnnamed.size());
  log += line;
  for (const auto& [source, year] : unknown)
    log += "warning: the polity table does not know '" + source + "' (on the map from " + SliceDateText(year) + ")\n";
  for (const std::string& e : endedShown) log += "warning: polity still drawn after its end: " + e + "\n";
  for (const std::string& b : blankNames)
    log += "warning: no Key line or label for '" + b + "': its name shows no letter; name it in the polity table\n";
  for (const std::string& k : longKeys)
    log += "warning: Key name '" + k + "' is longer than " + std::to_string(kKeyNameChars) + " characters\n";
  return events;
}

}  // namespace temporama::import

namespace temporama::import {
namespace {

// The ice sheets at the last glacial maximum (about 20,000 BC), east-positive
// longitude and latitude, drawn by hand after the usual reconstructions and
// kept north of the top third of the map's lower edge (33.3 N), the box the
// program gives ice fills.
const std::vector<LonLat> kLaurentide = {{-150, 61},   {-140, 64},  {-132, 68},  {-125, 72},  {-110, 78},  {-85, 79.5},
                                         {-62, 79.5},  {-62, 75},   {-60, 66},   {-55, 52},   {-60, 44},   {-70, 41},
                                         {-74, 40.5},  {-80, 40.5}, {-84, 39.2}, {-89, 38.5}, {-95, 39.5}, {-100, 44},
                                         {-110, 48.5}, {-118, 47},  {-123, 47},  {-128, 50},  {-135, 56},  {-150, 59}};
const std::vector<LonLat> kFennoscandian = {
    {-10, 54},  {-11, 57},  {-7, 60},   {0, 62},  {10, 67}, {15, 70}, {25, 72}, {40, 75},   {60, 78},
    {75, 79.5}, {80, 79.5}, {75, 74},   {65, 70}, {50, 64}, {40, 61}, {35, 57}, {30, 55},   {25, 54},
    {20, 53.5}, {14, 52.5}, {10, 53.5}, {8, 55},  {4, 54},  {0, 53},  {-4, 52}, {-6, 51.5}, {-10, 52}};

struct Stage {
  int yearBc;
  double scale;  // of the maximum, about the sheet's centre of growth
};
const Stage kStages[] = {{70000, 0.7}, {20000, 1.0}, {14000, 0.85}, {11000, 0.65}, {9000, 0.45}};
constexpr int kIceEndsBc = 8001;  // the last day of the ice: 31 December 8001 BC

std::vector<LonLat> Scaled(const std::vector<LonLat>& sheet, LonLat centre, double f) {
  std::vector<LonLat> out;
  for (LonLat p : sheet)
    out.push_back({RoundCoordinate(centre.lon + (p.lon - centre.lon) * f),
                   RoundCoordinate(centre.lat + (p.lat - centre.lat) * f)});
  return out;
}

// Seeds on a lattice inside the outline, at least a degree and a half from
// it: political borders drawn white inside the sheet split it, and a seed
// that falls on ice already painted does nothing.
std::vector<LonLat> IceSeeds(const std::vector<LonLat>& outline) {
  const Polygon poly{outline};
  std::vector<LonLat> seeds;
  for (double lat = 36; lat < 79; lat += 4)
    for (double lon = -178; lon < 180; lon += 7) {
      const LonLat p{lon, lat};
      if (!PointInPolygon(p, poly)) continue;
      bool clear = true;
      for (std::size_t k = 0; k < outline.size() && clear; ++k)
        clear = PixelDistance(p, outline[k], outline[(k + 1) % outline.size()]) > 1.5 * kPxPerLat480;
      if (clear) seeds.push_back(p);
    }
  return seeds;
}

}  // namespace

IceSheets DeriveIce() {
  IceSheets ice;
  const struct {
    const std::vector<LonLat>* sheet;
    LonLat centre;
  } sheets[] = {{&kLaurentide, {-85, 60}}, {&kFennoscandian, {20, 64}}};
  const std::size_t n = sizeof kStages / sizeof kStages[0];
  for (std::size_t k = 0; k < n; ++k) {
    const double date = kit::YearValue(kStages[k].yearBc, 1, 1, true);
    const double until =
        k + 1 < n ? kit::YearValue(kStages[k + 1].yearBc + 1, 12, 31, true) : kit::YearValue(kIceEndsBc, 12, 31, true);
    // Clear the ice of the stage before: an event before 8000 BC in another
    // colour. Not before the first stage: with keep-drawing still on, a
    // clear would wipe the base map itself.
    if (k > 0) {
      RegionEvent clear;
      clear.date = clear.until = date;
      clear.place = PlaceText({0, 0});
      clear.colour = 0;
      ice.fills.push_back(clear);
    }
    for (const auto& s : sheets) {
      const std::vector<LonLat> outline = Scaled(*s.sheet, s.centre, kStages[k].scale);
      for (std::size_t p = 0; p < outline.size(); ++p)
        ice.outlines.push_back({date, until, outline[p], outline[(p + 1) % outline.size()], false});
      double west = 180, east = -180, north = -90, south = 90;
      for (LonLat p : outline) {
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
        north = std::max(north, p.lat);
        south = std::min(south, p.lat);
      }
      Piece box;
      box.west = west;
      box.east = east;
      box.north = north;
      box.south = south;
      for (LonLat seed : IceSeeds(outline)) {
        RegionEvent e;
        e.date = e.until = date;
        e.place = PlaceText(seed);
        e.box = PieceBox(box);
        e.colour = 15;
        e.fill = "noclip";  // keeps the white outline: no black border redraw
        ice.fills.push_back(e);
      }
    }
  }
  RegionEvent end;
  end.date = end.until = kit::YearValue(kIceEndsBc, 12, 31, true);
  end.place = PlaceText({0, 0});
  end.colour = 0;
  ice.fills.push_back(end);
  return ice;
}

}  // namespace temporama::import
