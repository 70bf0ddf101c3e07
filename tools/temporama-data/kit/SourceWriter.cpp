#include "kit/SourceWriter.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "datafiles/Codepage.h"
#include "kit/Dates.h"
#include "kit/IconText.h"
#include "kit/Places.h"
#include "kit/SourceCompiler.h"
#include "kit/Tsv.h"

namespace temporama::kit {
namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// An unwritable value becomes text the compiler rejects, so that the dump's
// own check names the record instead of a wrong value passing silently.
std::string OrInvalid(const std::optional<std::string>& text) { return text.value_or("(not a number)"); }

template <std::size_t N>
std::string Named(int value, const NamedValue (&names)[N]) {
  for (const NamedValue& n : names)
    if (n.value == value) return n.name;
  return std::to_string(value);
}

std::string Text(const std::string& bytes) { return Cp1252ToUtf8(bytes); }

std::string EventPlace(const EventRecord& r) {
  if (r.Kind == kKindLabel && r.Lat >= 1 && r.Lat <= 24 && r.Lon >= 1 && r.Lon <= 80 && r.Lat == std::trunc(r.Lat) &&
      r.Lon == std::trunc(r.Lon))
    return "R" + std::to_string(static_cast<int>(r.Lat)) + " C" + std::to_string(static_cast<int>(r.Lon));
  if (r.Kind != kKindLabel && SameBits(r.Lat, 0.0f) && SameBits(r.Lon, -0.0f)) return "";  // the default place
  return OrInvalid(FormatPlace({r.Lat, r.Lon}));
}

std::string FormatEvents(const DataSet& data) {
  std::vector<std::vector<std::string>> rows;
  for (const EventEntry& e : data.events) {
    const EventRecord& r = e.record;
    std::string to, box;
    const bool second = !SameBits(r.Lat2, 0.0f) || !SameBits(r.Lon2, 0.0f) || r.BoxLat != 0 || r.BoxLon != 0;
    if (r.Kind == kKindMove || r.Kind == kKindMove3)
      to = OrInvalid(FormatPlace({r.Lat2, r.Lon2}));
    else if (second)
      box = OrInvalid(FormatPlace({r.Lat2, r.Lon2})) + " " + FormatWholePlace(r.BoxLat - 1, r.BoxLon - 1);
    std::string icon = std::to_string(r.IconNo);
    if (r.IconNo == kNoMarkerIcon) icon = "";
    if (r.IconNo == kKeySymbolIcon && r.Kind == kKindKeyLine) icon = "symbol";
    std::string fill = r.FillOption == 0 ? "" : std::to_string(r.FillOption);
    if (r.FillOption == kUnclippedFill) fill = "noclip";
    std::vector<std::string> row = {FormatDate(r.EventDate),
                                    SameBits(r.UntilDate, r.EventDate) ? "" : FormatDate(r.UntilDate),
                                    Named(r.Kind, kKindNames),
                                    Named(r.Category, kCategoryNames),
                                    std::to_string(r.Level),
                                    r.Colour == -1 ? "" : std::to_string(r.Colour),
                                    icon,
                                    fill,
                                    EventPlace(r),
                                    to,
                                    box,
                                    Text(e.tag),
                                    Text(e.title)};
    for (std::size_t i = 0; i < 3; ++i) row.push_back(i < e.details.size() ? Text(e.details[i]) : "");
    // A longer chain than three lines cannot be written; the extra line
    // makes the row too long, so the dump's check reports it.
    if (e.details.size() > 3) row.push_back(Text(e.details[3]));
    row.push_back(e.source);
    rows.push_back(std::move(row));
  }
  return FormatTsv({"date", "until", "kind", "category", "level", "colour", "icon", "fill", "place", "to", "box", "tag",
                    "title", "text1", "text2", "text3", "source"},
                   rows);
}

// Consecutive segments that join become one line of points.
template <class Segment, class Joins, class Points>
std::vector<std::vector<Place>> JoinSegments(const std::vector<Segment>& segments, Joins joins, Points points) {
  std::vector<std::vector<Place>> lines;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto [p1, p2] = points(segments[i]);
    if (i > 0 && joins(segments[i - 1], segments[i])) {
      lines.back().push_back(p2);
    } else {
      lines.push_back({p1, p2});
    }
  }
  return lines;
}

bool Joined(Place a, Place b) { return SameBits(a.lat, b.lat) && SameBits(a.lonWest, b.lonWest); }

std::string FormatLines(const std::vector<std::vector<Place>>& lines, const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : lines) rows.push_back({OrInvalid(FormatPointList(line)), name});
  return FormatTsv({"points", "name"}, rows);
}

}  // namespace

std::map<std::string, std::string> FormatSources(const DataSet& data) {
  std::map<std::string, std::string> files;

  std::vector<std::vector<std::string>> eras;
  for (const EraRecord& e : data.eras) eras.push_back({FormatDate(e.EraValue), Text(e.EraDate), Text(e.EraTitle)});
  files["eras.tsv"] = FormatTsv({"start", "date_text", "title"}, eras);

  files["events/events.tsv"] = FormatEvents(data);

  std::vector<NamedIcon> icons;
  for (std::size_t i = 0; i < data.icons.size(); ++i) icons.push_back({"icon" + std::to_string(i + 1), data.icons[i]});
  files["icons.txt"] = FormatIconText(icons);

  auto coastPoints = [](const CoastSegment& s) { return std::pair{Place{s.Lat1, s.Lon1}, Place{s.Lat2, s.Lon2}}; };
  auto coastJoins = [&](const CoastSegment& a, const CoastSegment& b) {
    return Joined(coastPoints(a).second, coastPoints(b).first);
  };
  std::vector<std::vector<std::string>> coastRows;
  for (int cell = 0; cell < kCoastCells; ++cell) {
    const auto lines = JoinSegments(data.coastCells[static_cast<std::size_t>(cell)], coastJoins, coastPoints);
    for (const auto& line : lines)
      coastRows.push_back({OrInvalid(FormatPointList(line)), "cell " + std::to_string(cell + 1)});
  }
  files["geo/coast.tsv"] = FormatTsv({"points", "name"}, coastRows);

  auto waterPoints = [](const WaterLineRecord& w) { return std::pair{Place{w.Lat1, w.Lon1}, Place{w.Lat2, w.Lon2}}; };
  auto waterJoins = [&](const WaterLineRecord& a, const WaterLineRecord& b) {
    return Joined(waterPoints(a).second, waterPoints(b).first);
  };
  files["geo/waterlines.tsv"] = FormatLines(JoinSegments(data.waterLines, waterJoins, waterPoints), "");

  std::vector<std::vector<std::string>> seas;
  for (std::size_t i = 0; i < data.seaPoints.size(); ++i) {
    const SeaPointRecord& s = data.seaPoints[i];
    // The compiler puts the unused record 96 back in by itself.
    if (i + 1 == kUnusedSeaPointRecord && data.seaPoints.size() > kUnusedSeaPointRecord && s.Name == kUnusedSeaName &&
        SameBits(s.Lat, 0.0f) && SameBits(s.Lon, 0.0f))
      continue;
    seas.push_back({OrInvalid(FormatPlace({s.Lat, s.Lon})), Text(s.Name)});
  }
  files["geo/seas.tsv"] = FormatTsv({"place", "name"}, seas);

  // A border line carries one period and flags its last segment only.
  auto trackPoints = [](const TrackRecord& t) { return std::pair{Place{t.Lat1, t.Lon1}, Place{t.Lat2, t.Lon2}}; };
  auto trackJoins = [&](const TrackRecord& a, const TrackRecord& b) {
    return a.CoastFlag == 0 && SameBits(a.FromDate, b.FromDate) && SameBits(a.UntilDate, b.UntilDate) &&
           Joined(trackPoints(a).second, trackPoints(b).first);
  };
  std::vector<std::vector<std::string>> borders;
  for (std::size_t i = 0; i < data.tracks.size();) {
    std::size_t j = i + 1;
    while (j < data.tracks.size() && trackJoins(data.tracks[j - 1], data.tracks[j])) ++j;
    std::vector<Place> line = {trackPoints(data.tracks[i]).first};
    for (std::size_t k = i; k < j; ++k) line.push_back(trackPoints(data.tracks[k]).second);
    const TrackRecord& last = data.tracks[j - 1];
    borders.push_back({FormatDate(last.FromDate), FormatDate(last.UntilDate), std::to_string(last.CoastFlag),
                       OrInvalid(FormatPointList(line))});
    i = j;
  }
  files["geo/borders.tsv"] = FormatTsv({"from", "until", "coast", "points"}, borders);
  return files;
}

bool WriteSources(const DataSet& data, const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  for (const auto& [name, text] : FormatSources(data)) {
    const fs::path path = fs::path(dir) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      error = path.string() + ": cannot write the file";
      return false;
    }
  }
  return true;
}

}  // namespace temporama::kit
