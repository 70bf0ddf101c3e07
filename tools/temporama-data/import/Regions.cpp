#include "import/Regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "import/Geography.h"
#include "import/LabelPlaces.h"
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

int PolityColour(const PoliticalMap& pm, int polity) {
  if (polity == 0) return 0;
  const auto it = pm.colours.find(polity);
  return it != pm.colours.end() ? it->second : PolityColour(pm.registry.Name(polity));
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
constexpr std::size_t kLabelRanks = 30;  // polities of a slice, by rank, that may get a label
// Degrees of its region a label's middle keeps around it at every height,
// at least; more where the slice's borders are simplified further.
constexpr double kLabelMargin = 0.6;

bool SamePiece(const Piece& a, const Piece& b) {
  return a.polity == b.polity && std::abs(a.cells - b.cells) <= std::max(20L, a.cells / 200) &&
         std::abs(a.inner.lon - b.inner.lon) < 0.3 && std::abs(a.inner.lat - b.inner.lat) < 0.3;
}

// DeriveRegionEvents step by step: the fills of each slice, then its
// labels and Key lines, and at the end the report on names.
class RegionDeriver {
 public:
  RegionDeriver(const PoliticalMap& pm, const PolityTable& names) : pm_(pm), names_(names) {
    for (const SliceResult& s : pm.slices) {
      std::map<int, long> cells;
      for (const Piece& p : s.pieces) cells[p.polity] += p.cells;
      for (auto [id, n] : cells) {
        lastUntil_[id] = s.until;
        maxCells_[id] = std::max(maxCells_[id], n);
      }
    }
  }

  void Slice(std::size_t k) {
    s_ = &pm_.slices[k];
    k_ = k;
    // A fill before 8000 BC would clear the ice overlay instead of filling:
    // the first post-glacial slice paints on the last day of 8000 BC.
    date_ = std::max(s_->from, -8000.0);
    if (s_->until < -8000) return;
    shown_.clear();
    FillsOfSlice();
    LabelsAndKeysOfSlice();
  }

  std::vector<RegionEvent> Finish(std::string& log) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const RegionEvent& a, const RegionEvent& b) { return a.date < b.date; });
    ReportNames(log);
    return std::move(events_);
  }

 private:
  struct Open {
    Piece piece;
    std::size_t event;
  };
  struct OpenLabel {
    std::size_t event;
    PlacedLabel placed;
  };

  int Colour(int id) const { return PolityColour(pm_, id); }
  // Large at some time, or one of the great powers: a fill with a title.
  bool WorthTitle(int id) const {
    const auto it = maxCells_.find(id);
    const double area = it == maxCells_.end() ? 0 : it->second * pm_.land.res * pm_.land.res;
    return id != 0 && (area >= kMajorArea || names_.Major(pm_.registry.Name(id)));
  }
  void Push(RegionEvent e, int polity) {
    e.polity = polity;
    events_.push_back(std::move(e));
  }

  const PolityTable::Shown& Shown(int id) {
    auto it = shown_.find(id);
    if (it != shown_.end()) return it->second;
    const std::string& source = pm_.registry.Name(id);
    PolityTable::Shown n = names_.At(source, s_->from);
    if (!n.known && !IsCulturalRegion(source)) unknown_.emplace(source, s_->file.year);
    if (n.ended)
      endedShown_.insert("'" + source + "' on the map of " + SliceDateText(s_->file.year) +
                         " (ended by the row of line " + std::to_string(n.line) + ")");
    return shown_.emplace(id, std::move(n)).first->second;
  }

  // Fill events for the pieces that appear or change, a titled one at the
  // first appearance of a polity worth a title.
  void FillsOfSlice() {
    const SliceResult& s = *s_;
    // The seed must stay inside the piece on the 480-line map once its
    // borders are simplified: half the simplification plus most of a pixel,
    // counted in cells along the longitude (the coarser direction).
    auto minInner = [&](const Piece& p) {
      const double tolerance = p.west < kWestLon ? s.westTolerancePx : s.tolerancePx;
      return (0.5 * tolerance + 0.7) / (pm_.land.res * kPxPerLon480);
    };
    std::vector<Open> next;
    // Largest piece of each polity first, so that the titled fill is its main piece.
    std::vector<const Piece*> order;
    for (const Piece& p : s.pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->cells > b->cells; });
    for (const Piece* p : order) {
      const std::string& source = pm_.registry.Name(p->polity);
      if (p->polity != 0 && !names_.Knows(source) && !IsCulturalRegion(source)) unknownUnnamed_.insert(source);
      // An island is seeded however thin: where its seed misses it at some
      // screen height it falls on the sea, and a fill seeded on the sea
      // paints nothing. A piece with land neighbours could paint theirs.
      if (p->innerDistance < minInner(*p) && !p->island) continue;
      auto same = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return SamePiece(o.piece, *p); });
      if (same != open_.end()) {
        RegionEvent& e = events_[same->event];
        if (e.title.empty()) e.until = s.until;
        next.push_back({*p, same->event});
        continue;
      }
      if (p->polity == 0 && k_ == 0) continue;  // land starts black
      RegionEvent e;
      e.date = date_;
      e.until = s.until;
      e.place = PlaceText({RoundCoordinate(p->inner.lon), RoundCoordinate(p->inner.lat)});
      e.box = PieceBox(*p);
      e.colour = Colour(p->polity);
      ++(p->polity == 0 ? black_ : fills_);
      if (WorthTitle(p->polity) && !titled_.count(p->polity)) {
        titled_.insert(p->polity);
        const std::string name = CodePageText(Shown(p->polity).name, 40);
        renamed_ += name != CodePageText(source, 40);
        e.title = name;
        titleText_[p->polity] = name;
        Piece box;  // the part of the fill's box sure to hold a click at every height
        box.west = p->west - 1;
        box.east = p->east + 1;
        box.south = p->south - 1;
        box.north = p->north + 1;
        titleBox_[p->polity] = box;
        e.level = 5;
        e.until = lastUntil_[p->polity];
        e.text1 = CodePageText(name + " on the map of " + SliceDateText(s.file.year) + ".", 78);
        ++titles_;
      }
      // The records a polity gets follow the source alone, whatever the
      // table names it, so that names never add records: a source name of
      // blanks was written as a single fill, and stays one.
      if (!e.title.empty() && !CodePageText(source, 40).empty()) {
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
        Push(std::move(e), p->polity);
        next.push_back({*p, events_.size()});
        Push(std::move(twin), p->polity);
        continue;
      }
      next.push_back({*p, events_.size()});
      Push(std::move(e), p->polity);
    }
    open_ = std::move(next);
  }

  // The polities of the slice in the order they get Key lines and labels:
  // the great powers first, then by area.
  std::vector<int> Ranking() const {
    std::map<int, long> cells;
    for (const Piece& p : s_->pieces)
      if (p.polity != 0) cells[p.polity] += p.cells;
    std::vector<std::tuple<bool, long, int>> ranking;
    for (auto [id, n] : cells) ranking.emplace_back(!names_.Major(pm_.registry.Name(id)), -n, id);
    std::sort(ranking.begin(), ranking.end());
    std::vector<int> ids;
    for (const auto& r : ranking) ids.push_back(std::get<2>(r));
    return ids;
  }

  // The polity's land in this slice, as the slice's raster has it.
  // A click on a label finds the titled fill only inside its box, so a
  // label's land ends at the box of the polity's titled fill.
  RegionMask Region(int id) const {
    double west = 180, east = -180, north = -90, south = 90;
    for (const Piece& p : s_->pieces)
      if (p.polity == id) {
        west = std::min(west, p.west);
        east = std::max(east, p.east);
        north = std::max(north, p.north);
        south = std::min(south, p.south);
      }
    const LabelGrid& g = pm_.land;
    int i0 = g.Column(west) - 1, i1 = g.Column(east) + 1, j0 = g.Row(north) - 1, j1 = g.Row(south) + 1;
    if (const auto box = titleBox_.find(id); box != titleBox_.end()) {
      // Whole cells inside the box's conservative bounds.
      i0 = std::max(i0, g.Column(box->second.west) + 1);
      i1 = std::min(i1, g.Column(box->second.east) - 1);
      j0 = std::max(j0, g.Row(box->second.north) + 1);
      j1 = std::min(j1, g.Row(box->second.south) - 1);
    }
    return RegionMask(g, s_->base, id, i0, i1, j0, j1);
  }

  // Simplified borders move up to the tolerance (pixels of the 480-line
  // map, 360/638 degrees each): the margin a label's middle keeps inside
  // the raster's land.
  double Margin(int id) const {
    const Piece* biggest = nullptr;
    for (const Piece& p : s_->pieces)
      if (p.polity == id && (!biggest || biggest->cells < p.cells)) biggest = &p;
    const double tolerance = biggest && biggest->west < kWestLon ? s_->westTolerancePx : s_->tolerancePx;
    return std::max(kLabelMargin, tolerance * 360.0 / 638.0);
  }

  void KeyLine(int id, const std::string& keyName, std::map<int, std::size_t>& nextKey) {
    if (auto it = openKey_.find(id); it != openKey_.end()) {
      carriedStale_ += events_[it->second].title != keyName;
      events_[it->second].until = s_->until;
      nextKey[id] = it->second;
      return;
    }
    RegionEvent e;
    e.date = date_;
    e.until = s_->until;
    e.kind = "key";
    e.title = keyName;
    renamed_ += keyName != CodePageText(pm_.registry.Name(id), 40);
    if (Characters(keyName) > kKeyNameChars) longKeys_.insert(keyName);
    e.colour = Colour(id);
    nextKey[id] = events_.size();
    Push(std::move(e), id);
    ++keys_;
  }

  // The texts a label of the polity may show, in order of preference: its
  // name where its live titled fill has that name and it is short enough,
  // and its Key line's text. Either lets the reader match the label with
  // its region's colour.
  std::vector<std::string> LabelTexts(int id, const std::string& name, const std::string& keyText) const {
    std::vector<std::string> texts;
    const auto title = titleText_.find(id);
    if (title != titleText_.end() && title->second == name && Characters(name) <= kLongLabel) texts.push_back(name);
    if (keyText != name || texts.empty()) texts.push_back(keyText);
    return texts;
  }

  // A label whose middle stays on the polity's land at every screen height:
  // the one it had while it still does and shows a text it may, else the
  // first text the land holds.
  bool Label(int id, const std::vector<std::string>& texts, std::vector<PlacedLabel>& taken,
             std::map<int, OpenLabel>& nextLabel) {
    const RegionMask region = Region(id);
    if (auto it = openLabel_.find(id); it != openLabel_.end()) {
      const OpenLabel& old = it->second;
      if (std::find(texts.begin(), texts.end(), events_[old.event].title) != texts.end() &&
          LabelFits(region, old.placed.cell, old.placed.chars, Margin(id))) {
        events_[old.event].until = s_->until;
        nextLabel[id] = old;
        taken.push_back(old.placed);
        return true;
      }
    }
    const Piece* biggest = nullptr;
    for (const Piece& p : s_->pieces)
      if (p.polity == id && (!biggest || biggest->cells < p.cells)) biggest = &p;
    if (!biggest) return false;
    for (const std::string& text : texts) {
      const std::size_t chars = Characters(text);
      const std::optional<LabelCell> cell =
          FitLabel(region, biggest->inner.lon, biggest->inner.lat, chars, taken, Margin(id));
      if (!cell) continue;
      RegionEvent e;
      e.date = date_;
      e.until = s_->until;
      e.kind = "label";
      e.title = text;
      renamed_ += text != CodePageText(pm_.registry.Name(id), 40);
      e.place = cell->Place();
      nextLabel[id] = {events_.size(), {*cell, chars}};
      taken.push_back({*cell, chars});
      Push(std::move(e), id);
      ++labels_;
      return true;
    }
    return false;
  }

  // Key lines for the first polities of the ranking, labels for those of
  // them worth a title whose land holds one; a label carried from the
  // slice before keeps its place, and takes it before new ones look for room.
  void LabelsAndKeysOfSlice() {
    const std::vector<int> ranking = Ranking();
    std::map<int, std::size_t> nextKey;
    std::map<int, OpenLabel> nextLabel;
    std::vector<std::pair<int, std::vector<std::string>>> carried, fresh;
    for (std::size_t r = 0; r < ranking.size() && r < static_cast<std::size_t>(kKeyLines); ++r) {
      const int id = ranking[r];
      const std::string name = CodePageText(Shown(id).name, 40);
      const std::string keyName = CodePageText(Shown(id).key, 40);
      if (name.empty() || keyName.empty()) {
        // A name of blanks or of letters the code page lacks: a Key line or
        // label without text would only puzzle the reader.
        blankNames_.insert(pm_.registry.Name(id));
        continue;
      }
      KeyLine(id, keyName, nextKey);
      if (!WorthTitle(id)) continue;
      std::vector<std::string> texts = LabelTexts(id, name, events_[nextKey[id]].title);
      const auto open = openLabel_.find(id);
      const bool stays = open != openLabel_.end() &&
                         std::find(texts.begin(), texts.end(), events_[open->second.event].title) != texts.end() &&
                         LabelFits(Region(id), open->second.placed.cell, open->second.placed.chars, Margin(id));
      (stays ? carried : fresh).push_back({id, std::move(texts)});
    }
    // Below the Key, a polity worth a title may still be labelled where its
    // land holds the name its title shows.
    for (std::size_t r = kKeyLines; r < ranking.size() && r < kLabelRanks; ++r) {
      const int id = ranking[r];
      const auto title = titleText_.find(id);
      if (title == titleText_.end() ||
          title->second != CodePageText(names_.At(pm_.registry.Name(id), s_->from).name, 40) ||
          Characters(title->second) > kLongLabel)
        continue;
      const auto open = openLabel_.find(id);
      const bool stays = open != openLabel_.end() && events_[open->second.event].title == title->second &&
                         LabelFits(Region(id), open->second.placed.cell, open->second.placed.chars, Margin(id));
      (stays ? carried : fresh).push_back({id, {title->second}});
    }
    for (std::size_t r = kKeyLines; r < ranking.size(); ++r)
      if (names_.Major(pm_.registry.Name(ranking[r])))
        majorsLeft_.insert("'" + pm_.registry.Name(ranking[r]) + "' on the map of " + SliceDateText(s_->file.year));
    std::vector<PlacedLabel> taken;
    int placed = 0;
    for (auto* list : {&carried, &fresh})
      for (const auto& [id, texts] : *list) {
        if (placed < kLabelsPerSlice && Label(id, texts, taken, nextLabel))
          ++placed;
        else if (names_.Major(pm_.registry.Name(id)))
          unplaced_.insert(texts.front());
      }
    openLabel_ = std::move(nextLabel);
    openKey_ = std::move(nextKey);
  }

  void ReportNames(std::string& log) {
    Appendf(log,
            "regions: %ld fills (%ld titled), %ld black fills, %ld labels, %ld Key lines; "
            "%zu great powers with a Key line but no label where their land holds none\n",
            fills_, titles_, black_, labels_, keys_, unplaced_.size());
    Appendf(log,
            "names: %ld titles, labels and Key lines named by the polity table otherwise than the source; "
            "%ld carried into a map year where the table names them otherwise\n",
            renamed_, carriedStale_);
    for (const auto& [source, year] : unknown_) unknownUnnamed_.erase(source);
    Appendf(log,
            "names: %zu source names the polity table does not know shown by name, %zu more only in untitled fills\n",
            unknown_.size(), unknownUnnamed_.size());
    for (const auto& [source, year] : unknown_)
      log += "warning: the polity table does not know '" + source + "' (on the map from " + SliceDateText(year) + ")\n";
    for (const std::string& e : endedShown_) log += "warning: polity still drawn after its end: " + e + "\n";
    for (const std::string& b : blankNames_)
      log += "warning: no Key line or label for '" + b + "': its name shows no letter; name it in the polity table\n";
    for (const std::string& m : majorsLeft_)
      log += "warning: a great power past the Key's " + std::to_string(kKeyLines) + " lines: " + m + "\n";
    for (const std::string& k : longKeys_)
      log += "warning: Key name '" + k + "' is longer than " + std::to_string(kKeyNameChars) + " characters\n";
  }

  const PoliticalMap& pm_;
  const PolityTable& names_;
  std::vector<RegionEvent> events_;
  std::map<int, double> lastUntil_;
  std::map<int, long> maxCells_;
  std::set<int> titled_;
  std::map<int, std::string> titleText_;  // the title of each polity's titled fill
  std::map<int, Piece> titleBox_;         // and the bounds of its box
  std::vector<Open> open_;
  std::map<int, std::size_t> openKey_;
  std::map<int, OpenLabel> openLabel_;
  // The slice being derived.
  const SliceResult* s_ = nullptr;
  std::size_t k_ = 0;
  double date_ = 0;
  std::map<int, PolityTable::Shown> shown_;
  // What the names table did, for the log: source names it lacks (with the
  // first map showing each), polities shown after a row ends them, and
  // records carried into a map year where the table names them otherwise.
  std::map<std::string, int> unknown_;
  std::set<std::string> unknownUnnamed_;  // only in untitled fills, whose names the atlas never shows
  std::set<std::string> endedShown_, longKeys_, blankNames_, unplaced_, majorsLeft_;
  long renamed_ = 0, carriedStale_ = 0;
  long fills_ = 0, black_ = 0, titles_ = 0, labels_ = 0, keys_ = 0;
};

}  // namespace

std::vector<RegionEvent> DeriveRegionEvents(const PoliticalMap& pm, const PolityTable& names, std::string& log) {
  RegionDeriver deriver(pm, names);
  for (std::size_t k = 0; k < pm.slices.size(); ++k) deriver.Slice(k);
  return deriver.Finish(log);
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
