// A small world played headlessly for a short period, with one of its data
// files replaced by arbitrary bytes: most inputs replace the event file, the
// rest (first byte 0x80 and up) one of the other eight. The record checks run
// first; start-up either refuses with a message naming the file or the
// script plays to the stop date. The data set reader of the dump runs on the
// same files.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "datafiles/ByteSource.h"
#include "kit/Check.h"
#include "kit/DataSet.h"
#include "kit/HeadlessPlay.h"
#include "kit/LoadDataSet.h"

using namespace temporama;
using namespace temporama::kit;
using temporama::fuzz::Require;
namespace fs = std::filesystem;

namespace {

constexpr double kStart = 1490, kStop = 1530;

EventEntry PlaceEvent(float date, const std::string& title, float lat, float lonWest) {
  EventEntry e;
  e.record.Kind = kKindPlace;
  e.record.EventDate = date;
  e.record.UntilDate = date + 5;
  e.record.Category = 1;
  e.record.Level = 1;
  e.record.Colour = -1;
  e.record.IconNo = kNoMarkerIcon;
  e.record.Lat = lat;
  e.record.Lon = lonWest;
  e.title = title;
  e.details = {"one", "two"};
  return e;
}

// An island, an ocean, a border across the island, a few events and an era.
DataSet SmallWorld() {
  DataSet data;
  const float north = 50, south = -20, west = 100, east = -60;
  const CoastSegment sides[] = {
      {north, west, north, east}, {north, east, south, east}, {south, east, south, west}, {south, west, north, west}};
  for (const CoastSegment& s : sides)
    data.coastCells[static_cast<std::size_t>(CoastCellOf(s.Lat1, s.Lon1))].push_back(s);
  SeaPointRecord ocean;
  ocean.Name = "Ocean";
  ocean.Lon = 150;
  data.seaPoints.push_back(ocean);
  data.waterLines.push_back(WaterLineRecord{10, 20, 15, 25});
  for (int i = 0; i < 6; ++i) {
    EventEntry e = PlaceEvent(static_cast<float>(1495 + 5 * i), "Event " + std::to_string(i), 10, 0);
    e.record.Category = static_cast<std::int16_t>(1 + i % 11);
    data.events.push_back(e);
  }
  data.events[2].record.IconNo = 1;
  data.tracks.push_back(TrackRecord{1500, 1600, 40, 0, -20, 0, 1});
  EraRecord era;
  era.EraDate = "1500";
  era.EraTitle = "An era";
  era.EraValue = 1500;
  data.eras.push_back(era);
  data.icons.resize(2);
  return data;
}

const std::string& Folder() {
  static const temporama::fuzz::TempFolder folder;
  static const std::string dir = folder.Path().string() + "/";
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const auto files = EncodeDataSet(SmallWorld());
  static const char* const kNames[9] = {"history1.dat", "history2.dat", "history3.dat", "history4.dat", "history5.dat",
                                        "history6.dat", "history7.dat", "history8.dat", "winicons.dat"};
  const std::string damaged = data[0] < 0x80 ? kNames[0] : kNames[(data[0] - 0x80) % 9];
  const std::string& dir = Folder();
  for (const auto& [name, bytes] : files) {
    const std::vector<std::uint8_t> content =
        name == damaged ? std::vector<std::uint8_t>(data + 1, data + size) : bytes;
    Require(WriteWholeFile(dir + name, content), "cannot write a data file");
  }

  for (const Problem& p : CheckRecords(dir)) Require(!p.file.empty(), "a finding that names no file");

  // The dump reads the files back into a data set, which the writer takes.
  std::vector<std::string> notes;
  EncodeDataSet(LoadDataSet(dir, notes));

  HeadlessAtlas atlas(dir, 480);
  const PlayReport report = atlas.Play(kStart, kStop);
  if (!report.started) {
    // Only the damaged file differs from a world that starts.
    bool named = false;
    for (const std::string& m : report.messages) named = named || m.find(damaged) != std::string::npos;
    Require(named, "start-up refused without naming the damaged file");
    return 0;
  }
  return 0;
}
