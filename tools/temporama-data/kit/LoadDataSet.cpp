#include "kit/LoadDataSet.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "datafiles/ByteSource.h"
#include "datafiles/EventSources.h"
#include "datafiles/Readers.h"
#include "kit/Dates.h"
#include "kit/Places.h"

namespace temporama::kit {

const char* const kDataFileNames[9] = {"history1.dat", "history2.dat", "history3.dat", "history4.dat", "history5.dat",
                                       "history6.dat", "history7.dat", "history8.dat", "winicons.dat"};

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The files store some values as sums (a scrambling key added, or another
// coordinate), and the plain value got back by subtraction need not give
// the same sum again, nor be the value the sources held. Of the floats
// that give the stored sum, this picks the one with the shortest text:
// `preferred` (the value a neighbouring field suggests), the value rounded
// to 0 to 8 decimals, and the floats next to `start`.
template <class Encodes, class Text>
float Preimage(float start, Encodes encodes, Text text, std::optional<float> preferred = std::nullopt) {
  if (!std::isfinite(start)) return start;
  std::vector<float> candidates;
  if (preferred) candidates.push_back(*preferred);
  for (int decimals = 0; decimals <= 8; ++decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(start));
    candidates.push_back(std::strtof(buf, nullptr));
  }
  candidates.push_back(start);
  // The floats that give one sum lie side by side.
  for (float direction : {INFINITY, -INFINITY}) {
    float c = start;
    for (int i = 0; i < 64; ++i) {
      c = std::nextafter(c, direction);
      if (!encodes(c)) break;
      candidates.push_back(c);
    }
  }
  std::optional<float> best;
  std::size_t bestLength = 0;
  for (float c : candidates) {
    if (!encodes(c)) continue;
    const std::size_t length = text(c).size();
    if (!best || length < bestLength) {
      best = c;
      bestLength = length;
    }
  }
  if (best) return *best;
  // Farther out, for a file not written by this toolkit.
  float up = start, down = start;
  for (int i = 0; i < 1024; ++i) {
    up = std::nextafter(up, INFINITY);
    if (encodes(up)) return up;
    down = std::nextafter(down, -INFINITY);
    if (encodes(down)) return down;
  }
  return start;
}

std::string CoordinateText(float v) { return FormatFloat(v).value_or(""); }

template <class Record>
std::vector<Record> Records(const std::vector<std::uint8_t>& bytes) {
  std::vector<Record> out(bytes.size() / Record::kLength);
  for (std::size_t i = 0; i < out.size(); ++i) Decode(bytes.data() + i * Record::kLength, out[i]);
  return out;
}

EventRecord PlainEvent(const EventRecord& stored) {
  EventRecord plain = stored;
  UnscrambleEvent(plain);
  auto scrambled = [&](auto field, float candidate) {
    EventRecord r = plain;
    r.*field = candidate;
    ScrambleEvent(r);
    return SameBits(r.*field, stored.*field);
  };
  plain.UntilDate = Preimage(
      plain.UntilDate, [&](float c) { return scrambled(&EventRecord::UntilDate, c); }, FormatDate, plain.EventDate);
  plain.Lat = Preimage(
      plain.Lat, [&](float c) { return scrambled(&EventRecord::Lat, c); }, CoordinateText);
  plain.Lon = Preimage(
      plain.Lon, [&](float c) { return scrambled(&EventRecord::Lon, c); }, CoordinateText);
  return plain;
}

// Point 1 of a track record, preferring point 2 of the record before it so
// that lines read back joined.
TrackRecord PlainTrack(const TrackRecord& stored, const TrackRecord* previous) {
  TrackRecord plain = stored;
  UnscrambleTrack(plain);
  auto scrambled = [&](float TrackRecord::*field, float candidate) {
    TrackRecord r = plain;
    r.*field = candidate;
    ScrambleTrack(r);
    return SameBits(r.*field, stored.*field);
  };
  plain.Lat1 = Preimage(
      plain.Lat1, [&](float c) { return scrambled(&TrackRecord::Lat1, c); }, CoordinateText,
      previous ? std::optional<float>(previous->Lat2) : std::nullopt);
  plain.Lon1 = Preimage(
      plain.Lon1, [&](float c) { return scrambled(&TrackRecord::Lon1, c); }, CoordinateText,
      previous ? std::optional<float>(previous->Lon2) : std::nullopt);
  return plain;
}

// A coast segment whose first point must also fall in `cell`, where the
// compiler will put it again.
CoastSegment PlainCoastSegment(const CoastRecord& stored, int cell, const CoastSegment* previous) {
  CoastSegment plain = DecodeCoastSegment(stored);
  auto encodes = [&](float CoastSegment::*field, float candidate) {
    CoastSegment s = plain;
    s.*field = candidate;
    const CoastRecord r = EncodeCoastSegment(s);
    return SameBits(r.A, stored.A) && SameBits(r.D, stored.D) && CoastCellOf(s.Lat1, s.Lon1) == cell;
  };
  plain.Lat1 = Preimage(
      plain.Lat1, [&](float c) { return encodes(&CoastSegment::Lat1, c); }, CoordinateText,
      previous ? std::optional<float>(previous->Lat2) : std::nullopt);
  plain.Lon2 = Preimage(
      plain.Lon2, [&](float c) { return encodes(&CoastSegment::Lon2, c); }, CoordinateText);
  return plain;
}

std::string At(const char* file, std::int64_t record, const std::string& what) {
  return std::string(file) + ": record " + std::to_string(record) + ": " + what;
}

// The events with their titles (history2.dat) and detail chains
// (history3.dat).
void LoadEvents(const std::vector<std::uint8_t>& eventBytes, const std::vector<std::uint8_t>& nameBytes,
                const std::vector<std::uint8_t>& detailBytes, DataSet& data, std::vector<std::string>& notes) {
  const auto events = Records<EventRecord>(eventBytes);
  const auto names = Records<NameRecord>(nameBytes);
  const auto details = Records<DetailLine>(detailBytes);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EventEntry e;
    e.record = PlainEvent(events[i]);
    const auto n = static_cast<std::int64_t>(i + 1);
    if (i < names.size()) {
      e.title = TrimRight(names[i].Title);
      e.tag = TrimRight(names[i].Tag);
      std::int64_t r = RecordNumberFromFloat(names[i].DetailRecord);
      std::vector<bool> seen(details.size() + 1, false);
      while (r > 0) {
        if (r > static_cast<std::int64_t>(details.size()) || seen[static_cast<std::size_t>(r)]) {
          notes.push_back(At("history3.dat", r, "detail chain of event " + std::to_string(n) + " breaks off here"));
          break;
        }
        seen[static_cast<std::size_t>(r)] = true;
        const DetailLine& line = details[static_cast<std::size_t>(r - 1)];
        e.details.push_back(TrimRight(line.DetailText));
        r = RecordNumberFromFloat(line.NextDetail);
      }
    } else {
      notes.push_back(At("history2.dat", n, "missing; the event has no title"));
    }
    data.events.push_back(std::move(e));
  }
}

// The coast segments, cell by cell, each cell led by a header record that
// points to the next cell's.
void LoadCoast(const std::vector<std::uint8_t>& bytes, DataSet& data, std::vector<std::string>& notes) {
  const auto coast = Records<CoastRecord>(bytes);
  const auto coastCount = static_cast<std::int64_t>(coast.size());
  std::int64_t header = 1;
  for (int cell = 0; cell < kCoastCells && header <= coastCount; ++cell) {
    const std::int64_t next = RecordNumberFromFloat(coast[static_cast<std::size_t>(header - 1)].B);
    if (next <= header) {
      notes.push_back(At("history6.dat", header, "cell header points back to record " + std::to_string(next)));
      return;
    }
    auto& segments = data.coastCells[static_cast<std::size_t>(cell)];
    for (std::int64_t r = header + 1; r < next && r <= coastCount; ++r) {
      const CoastRecord& record = coast[static_cast<std::size_t>(r - 1)];
      if (DecodeCoastSegment(record).EndMarker()) break;
      const CoastSegment plain = PlainCoastSegment(record, cell, segments.empty() ? nullptr : &segments.back());
      segments.push_back(plain);
    }
    header = next;
  }
}

// The icons, 16 x 16 pixels of two bytes per pair of rows.
void LoadIcons(const std::vector<std::uint8_t>& bytes, DataSet& data) {
  const std::size_t iconCount = bytes.size() / kIconBytes;
  for (std::size_t n = 0; n < iconCount; ++n) {
    IconPixels icon{};
    const std::uint8_t* p = bytes.data() + n * kIconBytes;
    for (int r = 0; r < 128; ++r) {
      const int x = r / 8, y = 2 * (r % 8);
      icon[static_cast<std::size_t>(y + 1)][static_cast<std::size_t>(x)] = p[2 * r];
      icon[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = p[2 * r + 1];
    }
    data.icons.push_back(icon);
  }
}

// The side file is optional: data sets made before it have no sources.
void LoadSources(const std::string& dir, DataSet& data, std::vector<std::string>& notes) {
  EventSources sources;
  if (!sources.Load((std::filesystem::path(dir) / EventSources::kFileName).string())) return;
  for (std::size_t i = 0; i < data.events.size(); ++i)
    if (const std::string* s = sources.Find(static_cast<int>(i + 1))) data.events[i].source = *s;
  if (sources.SkippedLines() > 0)
    notes.push_back(std::string(EventSources::kFileName) + ": " + std::to_string(sources.SkippedLines()) +
                    " lines are not 'record<TAB>source' and were skipped");
}

}  // namespace

DataSet LoadDataSet(const std::string& dir, std::vector<std::string>& notes) {
  std::vector<std::uint8_t> bytes[9];
  for (int i = 0; i < 9; ++i) {
    const std::string path = (std::filesystem::path(dir) / kDataFileNames[i]).string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      notes.push_back(std::string(kDataFileNames[i]) + ": missing, read as empty");
    } else if (!ReadWholeFile(path, bytes[i])) {
      notes.push_back(std::string(kDataFileNames[i]) + ": cannot be read, read as empty");
      bytes[i].clear();
    }
  }
  DataSet data;
  LoadEvents(bytes[0], bytes[1], bytes[2], data, notes);
  const auto tracks = Records<TrackRecord>(bytes[3]);
  for (std::size_t i = 0; i < tracks.size(); ++i)
    data.tracks.push_back(PlainTrack(tracks[i], i ? &data.tracks.back() : nullptr));
  data.waterLines = Records<WaterLineRecord>(bytes[4]);
  LoadCoast(bytes[5], data, notes);
  data.seaPoints = Records<SeaPointRecord>(bytes[6]);
  data.eras = Records<EraRecord>(bytes[7]);
  for (auto& sea : data.seaPoints) sea.Name = TrimRight(sea.Name);
  for (auto& era : data.eras) {
    era.EraDate = TrimRight(era.EraDate);
    era.EraTitle = TrimRight(era.EraTitle);
  }
  LoadIcons(bytes[8], data);
  LoadSources(dir, data, notes);
  return data;
}

}  // namespace temporama::kit
