#include "kit/SourceCompiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "datafiles/Codepage.h"
#include "kit/Dates.h"
#include "kit/IconText.h"
#include "kit/Places.h"
#include "kit/Tsv.h"

namespace temporama::kit {

const NamedValue kKindNames[7] = {{"none", kKindChainOnly}, {"place", kKindPlace}, {"move", kKindMove},
                                  {"move3", kKindMove3},    {"text", kKindText},   {"label", kKindLabel},
                                  {"key", kKindKeyLine}};
const NamedValue kCategoryNames[9] = {
    {"nature", kCategoryNature},   {"economics", kCategoryEconomics}, {"figures", kCategoryFigures},
    {"wars", kCategoryWars},       {"social", kCategorySocial},       {"arts", kCategoryArts},
    {"nations", kCategoryNations}, {"religions", kCategoryReligions}, {"cities", kCategoryCities}};

namespace {

namespace fs = std::filesystem;

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::optional<std::int16_t> ParseInt16(std::string_view text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

template <std::size_t N>
std::optional<std::int16_t> NameOrNumber(std::string_view text, const NamedValue (&names)[N]) {
  for (const NamedValue& n : names)
    if (text == n.name) return static_cast<std::int16_t>(n.value);
  return ParseInt16(text);
}

// The first character of a UTF-8 text that Windows-1252 lacks, shown as
// 'c' (U+XXXX).
std::string FirstUnencodable(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    const std::string_view c = utf8.substr(i, len);
    if (!Utf8ToCp1252(c)) {
      char32_t code = len == 1 ? b0 : b0 & (0x7F >> len);
      for (std::size_t k = 1; k < c.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(c[k]) & 0x3F);
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
      return "'" + std::string(c) + "' (" + hex + ")";
    }
    i += len;
  }
  return "a character";
}

// True when an end date lies before its start. The key the event file adds
// to UntilDate costs it a few units of single precision, so a dump of a
// real file may give an end a hair before its start: that is the same
// date; only more than a day (or than the rounding of far-back years)
// before counts.
bool EndsBefore(float until, float date) {
  const double slack = std::max(1.0 / 372, std::fabs(static_cast<double>(date)) * 0x1p-21);
  return static_cast<double>(until) < static_cast<double>(date) - slack;
}

// Collects the faults of one row, each with the row's file and line.
class RowErrors {
 public:
  RowErrors(const TsvTable& table, const TsvTable::Row& row, std::vector<std::string>& errors)
      : table_(table), row_(row), errors_(errors) {}
  void Fail(const std::string& message) {
    errors_.push_back(SourceMessage(table_.Path(), row_.line, message));
    ok_ = false;
  }
  bool Ok() const { return ok_; }
  const std::string& Cell(std::string_view column) const { return table_.Cell(row_, column); }
  bool CutOff(std::string_view column) const { return table_.CutOff(row_, column); }
  std::size_t CellsWritten() const { return row_.written; }

  // A text converted to the files' code page and checked against its field.
  std::string Text(std::string_view column, std::size_t width) {
    const std::string& cell = Cell(column);
    const auto bytes = Utf8ToCp1252(cell);
    if (!bytes) {
      Fail(std::string(column) + ": " + FirstUnencodable(cell) + " is not in the data files' code page (Windows-1252)");
      return {};
    }
    const std::string kept = TrimRight(*bytes);
    if (kept.size() > width) {
      Fail(std::string(column) + ": " + std::to_string(kept.size()) + " characters, at most " + std::to_string(width) +
           " fit");
      return {};
    }
    return kept;
  }

  // A date as a year value in single precision, as the files hold it.
  std::optional<float> Date(std::string_view column) {
    const std::string text = Trim(Cell(column));
    const auto value = ParseDate(text);
    if (!value || !std::isfinite(static_cast<float>(*value))) {
      Fail(std::string(column) + ": '" + text + "' is not a date (e.g. 1066, 1066-10-14, 500 BC, =1066.75)");
      return std::nullopt;
    }
    return ToFileDate(*value);
  }

  std::int16_t Int(std::string_view column, std::int16_t fallback, int low, int high) {
    const std::string text = Trim(Cell(column));
    if (text.empty()) return fallback;
    const auto v = ParseInt16(text);
    if (!v || *v < low || *v > high) {
      Fail(std::string(column) + ": '" + text + "' is not a whole number from " + std::to_string(low) + " to " +
           std::to_string(high));
      return fallback;
    }
    return *v;
  }

 private:
  const TsvTable& table_;
  const TsvTable::Row& row_;
  std::vector<std::string>& errors_;
  bool ok_ = true;
};

constexpr int kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr int kI16Max = std::numeric_limits<std::int16_t>::max();

class Compiler {
 public:
  Compiler(const std::string& srcDir, DataSet& out, std::vector<std::string>& errors)
      : src_(srcDir), out_(out), errors_(errors) {}

  void Run() {
    std::error_code ec;
    if (!fs::is_directory(src_, ec)) {
      errors_.push_back(src_.string() + ": no such folder");
      return;
    }
    ReadIcons();
    ReadEras();
    ReadEvents();
    ReadCoast();
    ReadWaterLines();
    ReadSeas();
    ReadBorders();
  }

 private:
  std::optional<TsvTable> Table(const fs::path& path, const std::vector<TsvColumn>& columns) {
    return TsvTable::Read(path.string(), columns, errors_);
  }

  // Files of a kind, in sorted order of their paths below the source folder.
  std::vector<fs::path> Files(const fs::path& dir, const std::string& prefix, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    auto consider = [&](const fs::directory_entry& e) {
      const std::string name = e.path().filename().string();
      std::error_code fileEc;
      if (!name.empty() && name[0] != '.' && name.starts_with(prefix) && e.path().extension() == ".tsv" &&
          e.is_regular_file(fileEc))
        files.push_back(e.path());
    };
    if (recursive) {
      for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        consider(*it);
    } else {
      for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        consider(*it);
    }
    if (ec) errors_.push_back(dir.string() + ": cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
      return a.lexically_relative(src_).generic_string() < b.lexically_relative(src_).generic_string();
    });
    return files;
  }

  void ReadIcons() {
    const fs::path path = src_ / "icons.txt";
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      errors_.push_back(path.string() + ": cannot open the file");
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (NamedIcon& icon : ParseIconText(text.str(), path.string(), errors_)) {
      out_.icons.push_back(icon.pixels);
      iconNumbers_[icon.name] = static_cast<int>(out_.icons.size());
    }
  }

  void ReadEras() {
    const fs::path path = src_ / "eras.tsv";
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto table = Table(path, {{"start", true}, {"date_text", true}, {"title", true}});
    if (!table) return;
    for (const auto& row : table->Rows()) {
      RowErrors r(*table, row, errors_);
      EraRecord era;
      const auto start = r.Date("start");
      era.EraDate = r.Text("date_text", 10);
      era.EraTitle = r.Text("title", 40);
      if (out_.eras.size() == kMaxEras) r.Fail("more than " + std::to_string(kMaxEras) + " eras");
      if (!r.Ok()) continue;
      era.EraValue = *start;
      out_.eras.push_back(era);
    }
  }

  void ReadEvents() {
    std::vector<fs::path> files = Files(src_ / "events", "", true);
    for (const fs::path& p : Files(src_ / "geo", "regions", false)) files.push_back(p);
    const std::vector<TsvColumn> columns = {{"date", true}, {"until"}, {"kind"},  {"category"}, {"level"},  {"title"},
                                            {"place"},      {"to"},    {"box"},   {"icon"},     {"colour"}, {"fill"},
                                            {"tag"},        {"text1"}, {"text2"}, {"text3"},    {"source"}};
    std::size_t rows = 0;
    std::string lastPlace;
    for (const fs::path& path : files) {
      const auto table = Table(path, columns);
      if (!table) continue;
      for (const auto& row : table->Rows()) {
        ++rows;
        lastPlace = SourceMessage(table->Path(), row.line, "");
        RowErrors r(*table, row, errors_);
        EventEntry e = Event(r);
        e.origin = table->Path() + ":" + std::to_string(row.line);
        if (r.Ok()) out_.events.push_back(std::move(e));
      }
    }
    if (rows > static_cast<std::size_t>(kMaxEvents))
      errors_.push_back(lastPlace + std::to_string(rows) + " events; the event file holds at most " +
                        std::to_string(kMaxEvents));
    std::stable_sort(out_.events.begin(), out_.events.end(),
                     [](const EventEntry& a, const EventEntry& b) { return a.record.EventDate < b.record.EventDate; });
  }

  EventEntry Event(RowErrors& r) {
    EventEntry e;
    EventRecord& rec = e.record;
    const auto date = r.Date("date");
    rec.EventDate = date.value_or(0);
    rec.UntilDate = rec.EventDate;
    std::optional<float> until;
    if (!Trim(r.Cell("until")).empty()) {
      until = r.Date("until");
      rec.UntilDate = until.value_or(0);
    }

    const std::string kind = Trim(r.Cell("kind"));
    const auto kindValue = kind.empty() ? std::optional<std::int16_t>(1) : NameOrNumber(kind, kKindNames);
    if (!kindValue) r.Fail("kind: '" + kind + "' is not place, move, move3, text, label, key, none or a number");
    rec.Kind = kindValue.value_or(1);

    const std::string category = Trim(r.Cell("category"));
    const auto categoryValue =
        category.empty() ? std::optional<std::int16_t>(7) : NameOrNumber(category, kCategoryNames);
    if (!categoryValue || *categoryValue > 17)
      r.Fail("category: '" + category + "' is not a category name or a number up to 17");
    rec.Category = categoryValue.value_or(7);

    rec.Level = r.Int("level", 1, 0, 11);  // 11 makes a heading
    const bool label = rec.Kind == kKindLabel;
    rec.Colour = r.Int("colour", -1, kI16Min, label ? kI16Max : 95);

    const std::string fill = Trim(r.Cell("fill"));
    if (fill == "noclip") {
      rec.FillOption = kUnclippedFill;
    } else if (!fill.empty()) {
      const auto v = ParseInt16(fill);
      if (!v) r.Fail("fill: '" + fill + "' is not noclip or a number");
      rec.FillOption = v.value_or(0);
    }

    std::string why;
    const std::string place = Trim(r.Cell("place"));
    if (label || !place.empty()) {
      const auto p = label ? ParseLabelCell(place, why) : ParsePlace(place, why);
      if (!p) r.Fail("place: " + why);
      rec.Lat = p ? p->lat : 0.0f;
      rec.Lon = p ? p->lonWest : 0.0f;
    } else {
      rec.Lat = 0.0f;
      rec.Lon = -0.0f;  // "0N 0E"
    }
    const std::string to = Trim(r.Cell("to")), box = Trim(r.Cell("box"));
    if (!to.empty() && !box.empty()) r.Fail("to and box both give the second place; use one");
    if (!to.empty()) {
      const auto p = ParsePlace(to, why);
      if (!p) r.Fail("to: " + why);
      rec.Lat2 = p ? p->lat : 0.0f;
      rec.Lon2 = p ? p->lonWest : 0.0f;
    } else if (rec.Kind == kKindMove || rec.Kind == kKindMove3) {
      r.Fail("to: a move needs its destination");
    }
    // The picture's speed is its distance over this time.
    if ((rec.Kind == kKindMove || rec.Kind == kKindMove3) && date && !(rec.UntilDate > rec.EventDate))
      r.Fail("until: a move must arrive (until) after it sets out (date)");
    else if (date && until && EndsBefore(*until, *date))
      r.Fail("until: '" + Trim(r.Cell("until")) + "' is before date '" + Trim(r.Cell("date")) + "'");
    if (!box.empty()) {
      const auto b = ParseFillBox(box, why);
      if (!b) r.Fail("box: " + why);
      if (b) {
        rec.Lat2 = b->corner1.lat;
        rec.Lon2 = b->corner1.lonWest;
        rec.BoxLat = static_cast<std::int16_t>(b->lat2 + 1);
        rec.BoxLon = static_cast<std::int16_t>(b->lonWest2 + 1);
      }
    }

    const std::string icon = Trim(r.Cell("icon"));
    if (icon.empty() || icon == "none") {
      rec.IconNo = kNoMarkerIcon;
    } else if (icon == "symbol") {
      if (rec.Kind != kKindKeyLine) r.Fail("icon: 'symbol' is for Key lines only");
      rec.IconNo = kKeySymbolIcon;
    } else if (const auto named = iconNumbers_.find(icon); named != iconNumbers_.end()) {
      rec.IconNo = static_cast<std::int16_t>(named->second);
    } else if (const auto number = ParseInt16(icon)) {
      rec.IconNo = *number;
    } else {
      r.Fail("icon: no icon named '" + icon + "' in icons.txt");
    }

    e.title = r.Text("title", 40);
    e.tag = r.Text("tag", 8);
    for (const char* column : {"text1", "text2", "text3"}) e.details.push_back(r.Text(column, 78));
    while (!e.details.empty() && e.details.back().empty()) e.details.pop_back();
    e.source = Source(r);
    // A row that stops early (a tab lost) would give an untitled event, or
    // one that shows at 0N 0E.
    const bool atPlace = rec.Kind == kKindPlace || rec.Kind == kKindMove || rec.Kind == kKindMove3;
    const char* cut = r.CutOff("title") ? "title" : atPlace && r.CutOff("place") ? "place" : nullptr;
    if (cut)
      r.Fail("the row ends after " + std::to_string(r.CellsWritten()) + " cells, before its " + cut +
             " (write an empty cell to leave it empty)");
    return e;
  }

  // Kept as UTF-8 in the side file; one line of it, so no control characters.
  static std::string Source(RowErrors& r) {
    const std::string source = Trim(r.Cell("source"));
    if (source.size() > kMaxSourceBytes)
      r.Fail("source: " + std::to_string(source.size()) + " bytes, at most " + std::to_string(kMaxSourceBytes));
    for (const unsigned char c : source)
      if (c < 0x20 || c == 0x7f) {
        r.Fail("source: has a control character");
        break;
      }
    return source;
  }

  // Polylines of a geography table, each with its row for messages.
  template <class Each>
  void Lines(const fs::path& path, const std::vector<TsvColumn>& columns, Each&& each) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto table = Table(path, columns);
    if (!table) return;
    for (const auto& row : table->Rows()) {
      RowErrors r(*table, row, errors_);
      std::string why;
      const auto points = ParsePointList(r.Cell("points"), why);
      if (!points) r.Fail("points: " + why);
      each(r, points ? *points : std::vector<Place>{});
    }
  }

  void ReadCoast() {
    Lines(src_ / "geo" / "coast.tsv", {{"name"}, {"points", true}}, [&](RowErrors& r, const std::vector<Place>& pts) {
      if (!r.Ok()) return;
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const CoastSegment s{pts[i].lat, pts[i].lonWest, pts[i + 1].lat, pts[i + 1].lonWest};
        out_.coastCells[static_cast<std::size_t>(CoastCellOf(s.Lat1, s.Lon1))].push_back(s);
      }
    });
  }

  void ReadWaterLines() {
    Lines(src_ / "geo" / "waterlines.tsv", {{"name"}, {"points", true}},
          [&](RowErrors& r, const std::vector<Place>& pts) {
            if (!r.Ok()) return;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i)
              out_.waterLines.push_back({pts[i].lat, pts[i].lonWest, pts[i + 1].lat, pts[i + 1].lonWest});
          });
  }

  void ReadSeas() {
    const fs::path path = src_ / "geo" / "seas.tsv";
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto table = Table(path, {{"name"}, {"place", true}});
    if (!table) return;
    for (const auto& row : table->Rows()) {
      RowErrors r(*table, row, errors_);
      SeaPointRecord sea;
      sea.Name = r.Text("name", 20);
      std::string why;
      const auto p = ParsePlace(r.Cell("place"), why);
      if (!p) r.Fail("place: " + why);
      if (!r.Ok()) continue;
      sea.Lat = p->lat;
      sea.Lon = p->lonWest;
      out_.seaPoints.push_back(sea);
    }
    if (out_.seaPoints.size() >= kUnusedSeaPointRecord) {
      const auto at = out_.seaPoints.begin() + (kUnusedSeaPointRecord - 1);
      out_.seaPoints.insert(at, SeaPointRecord{kUnusedSeaName, 0.0f, 0.0f});
    }
  }

  void ReadBorders() {
    for (const fs::path& path : Files(src_ / "geo", "borders", false)) {
      Lines(path, {{"name"}, {"from", true}, {"until", true}, {"coast"}, {"points", true}},
            [&](RowErrors& r, const std::vector<Place>& pts) {
              const auto from = r.Date("from"), until = r.Date("until");
              const std::int16_t coast = r.Int("coast", 0, kI16Min, kI16Max);
              if (from && until && *until < *from) r.Fail("until is before from");
              if (!r.Ok()) return;
              // Only the last segment ends where the line meets the coast.
              for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                TrackRecord t;
                t.FromDate = *from;
                t.UntilDate = *until;
                t.Lat1 = pts[i].lat;
                t.Lon1 = pts[i].lonWest;
                t.Lat2 = pts[i + 1].lat;
                t.Lon2 = pts[i + 1].lonWest;
                t.CoastFlag = (i + 2 == pts.size()) ? coast : std::int16_t{0};
                out_.tracks.push_back(t);
              }
            });
    }
    std::stable_sort(out_.tracks.begin(), out_.tracks.end(),
                     [](const TrackRecord& a, const TrackRecord& b) { return a.FromDate < b.FromDate; });
  }

  fs::path src_;
  DataSet& out_;
  std::vector<std::string>& errors_;
  std::map<std::string, int, std::less<>> iconNumbers_;
};

}  // namespace

bool CompileSources(const std::string& srcDir, DataSet& out, std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  out = DataSet{};
  Compiler(srcDir, out, errors).Run();
  return errors.size() == before;
}

}  // namespace temporama::kit
