#include "kit/DataSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "datafiles/ByteSource.h"
#include "datafiles/EventSources.h"

namespace temporama::kit {
namespace {

template <class Record>
void Append(std::vector<std::uint8_t>& out, const Record& record) {
  const std::size_t at = out.size();
  out.resize(at + Record::kLength);
  Encode(record, out.data() + at);
}

std::vector<std::uint8_t> EncodeEvents(const DataSet& data) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < data.events.size(); ++i) {
    EventRecord r = data.events[i].record;
    if (!data.keepChain) r.NextRecord = (i + 1 == data.events.size()) ? kChainEnd : static_cast<std::int16_t>(i + 2);
    ScrambleEvent(r);
    Append(out, r);
  }
  return out;
}

// Name and detail files together: each event's detail lines are laid out
// in event order, and its name record points at the first of them.
void EncodeNamesAndDetails(const DataSet& data, std::vector<std::uint8_t>& names, std::vector<std::uint8_t>& details) {
  int nextDetail = 1;
  for (const EventEntry& e : data.events) {
    NameRecord name;
    name.Title = e.title;
    name.Tag = e.tag;
    name.DetailRecord = e.details.empty() ? 0.0f : static_cast<float>(nextDetail);
    Append(names, name);
    for (std::size_t j = 0; j < e.details.size(); ++j) {
      DetailLine line;
      line.DetailText = e.details[j];
      ++nextDetail;
      line.NextDetail = (j + 1 == e.details.size()) ? 0.0f : static_cast<float>(nextDetail);
      Append(details, line);
    }
  }
}

// Each cell is its header (B = record number of the next header) followed
// by its segments; the last header points one past the end of the file.
std::vector<std::uint8_t> EncodeCoast(const DataSet& data) {
  std::vector<std::uint8_t> out;
  std::int64_t header = 1;
  for (const auto& cell : data.coastCells) {
    const std::int64_t next = header + 1 + static_cast<std::int64_t>(cell.size());
    Append(out, CoastRecord{0.0f, static_cast<float>(next), 0.0f, 0.0f});
    for (const CoastSegment& s : cell) Append(out, EncodeCoastSegment(s));
    header = next;
  }
  return out;
}

// Record r of an icon holds column r / 8: the upper pixel of row pair r % 8
// in the high byte, the lower pixel in the low byte.
std::vector<std::uint8_t> EncodeIcons(const DataSet& data) {
  std::vector<std::uint8_t> out;
  out.reserve(data.icons.size() * kIconBytes);
  for (const IconPixels& icon : data.icons) {
    for (int r = 0; r < 128; ++r) {
      const int x = r / 8, y = 2 * (r % 8);
      out.push_back(icon[y + 1][x]);
      out.push_back(icon[y][x]);
    }
  }
  return out;
}

}  // namespace

int CoastCellOf(double lat, double lonWest) {
  // NaN goes to cell 0 rather than into an undefined conversion.
  const double band = std::floor((lat - kCoastBandBottom) / kCoastBandHeight);
  const double column = std::floor((lonWest + 180.0) / kCoastColumnWidth);
  const int b = std::isnan(band) ? 0 : static_cast<int>(std::clamp(band, 0.0, 7.0));
  const int c = std::isnan(column) ? 0 : static_cast<int>(std::clamp(column, 0.0, 11.0));
  return b * 12 + c;
}

std::map<std::string, std::vector<std::uint8_t>> EncodeDataSet(const DataSet& data) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  files["history1.dat"] = EncodeEvents(data);
  EncodeNamesAndDetails(data, files["history2.dat"], files["history3.dat"]);
  auto& tracks = files["history4.dat"];
  for (TrackRecord t : data.tracks) {
    ScrambleTrack(t);
    Append(tracks, t);
  }
  auto& water = files["history5.dat"];
  for (const WaterLineRecord& w : data.waterLines) Append(water, w);
  files["history6.dat"] = EncodeCoast(data);
  auto& seas = files["history7.dat"];
  for (const SeaPointRecord& s : data.seaPoints) Append(seas, s);
  auto& eras = files["history8.dat"];
  for (const EraRecord& e : data.eras) Append(eras, e);
  files["winicons.dat"] = EncodeIcons(data);
  std::vector<std::string> sources;
  for (const EventEntry& e : data.events) sources.push_back(e.source);
  files[EventSources::kFileName] = EventSources::Format(sources);
  return files;
}

bool WriteDataSet(const DataSet& data, const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir + ": cannot create the folder: " + ec.message();
    return false;
  }
  // The files belong together (records of one refer to records of another):
  // all are written under temporary names first and renamed into place only
  // when every one is whole, so that a failure leaves the old set as it was.
  const auto files = EncodeDataSet(data);
  std::vector<std::pair<fs::path, fs::path>> moves;  // temporary name, final name
  auto removeTemporaries = [&] {
    for (const auto& move : moves) fs::remove(move.first, ec);
  };
  for (const auto& [name, bytes] : files) {
    const fs::path final = fs::path(dir) / name, temporary = fs::path(dir) / ("." + name + ".new");
    moves.emplace_back(temporary, final);
    if (fs::exists(final, ec) && !fs::is_regular_file(final, ec)) {
      error = final.string() + ": is in the way (not a file); nothing written";
    } else if (!WriteWholeFile(temporary.string(), bytes)) {
      error = temporary.string() + ": cannot write the file; nothing written";
    } else {
      continue;
    }
    removeTemporaries();
    return false;
  }
  for (std::size_t i = 0; i < moves.size(); ++i) {
    fs::rename(moves[i].first, moves[i].second, ec);
    if (ec) {
      error = moves[i].second.string() + ": cannot replace the file: " + ec.message() + "; " +
              (i == 0 ? std::string("nothing written") : "the files before it are new and the rest old: build again");
      removeTemporaries();
      return false;
    }
  }
  return true;
}

}  // namespace temporama::kit
