/*
 * Builds test fixtures: a fresh temporary folder per object, and an atlas started from a data set
 * written into that folder. Also provides helpers that capture a verb's output, locate the shipped
 * data, and make events and island maps. TestAtlas relies on its members being built in
 * declaration order, so the folder exists before the atlas and shell are made. The constructor
 * then writes the data, starts the shell and activates Form1.
 */
#include "support/TestAtlas.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>

namespace temporama::test {

TempDir::TempDir() {
  // The process id plus a shared counter keep folder names apart across tests in one process and
  // across processes running at once.
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path() /
                    ("temporama-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(base);
  // The trailing slash lets callers append file names directly.
  path_ = base.string() + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

TestAtlas::TestAtlas(const kit::DataSet& data, int screenHeight) : ui(screenHeight), atlas(ui), shell(atlas) {
  std::string error;
  // A failed write records a test failure but start-up still runs, so `started` shows the result.
  if (!kit::WriteDataSet(data, dir.Path(), error)) ADD_FAILURE() << error;
  started = shell.StartUp(dir.Path());
  ui.Activate(atlas.Form1());
}

void TestAtlas::ClickThroughCaptions(std::function<bool(TestAtlas&)> onWait) {
  // Acts only while the player awaits a click; when `onWait` returns true it has acted itself and
  // the click is skipped.
  ui.onYield = [this, onWait](FakeUi&) {
    if (!atlas.state.player.AwaitingClick) return;
    if (onWait && onWait(*this)) return;
    // The bottom-left corner of the map: away from the captions and the
    // credit line at the top.
    ui.ClickAt(atlas.Form1(), 3, static_cast<int>(atlas.state.display.MapHeight) - 3);
  };
}

VerbOutput RunVerbCaptured(int (*verb)(const std::vector<std::string>&), const std::vector<std::string>& args) {
  VerbOutput o;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  o.code = verb(args);
  o.out = ::testing::internal::GetCapturedStdout();
  o.err = ::testing::internal::GetCapturedStderr();
  return o;
}

std::string ShippedDataDir(const std::string& probe) {
  // CTest runs the tests in the build's tests/ folder, next to its data/.
  const char* env = std::getenv("TEMPORAMA_DATA");
  // An unset or empty variable falls back to ../data, and a missing slash is added, so "/x/data"
  // becomes "/x/data/".
  std::string dir = env != nullptr && *env != '\0' ? env : "../data";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  // An empty result lets a test notice that the shipped data is absent.
  return std::filesystem::exists(dir + probe) ? dir : "";
}

kit::EventEntry PlaceEvent(double date, const std::string& title, double lat, double lonWest) {
  kit::EventEntry e;
  e.record.Kind = kKindPlace;
  e.record.EventDate = static_cast<float>(date);
  // The until date equals the date, so the event spans a single moment.
  e.record.UntilDate = static_cast<float>(date);
  e.record.Category = 1;
  e.record.Level = 1;
  e.record.Colour = -1;
  e.record.IconNo = 371;
  e.record.Lat = static_cast<float>(lat);
  e.record.Lon = static_cast<float>(lonWest);
  e.title = title;
  return e;
}

void AddSquareIsland(kit::DataSet& data) {
  // Longitudes are west-positive, so east = -60 lies at 60 E.
  const float north = 50, south = -20, west = 100, east = -60;
  const CoastSegment sides[] = {
      {north, west, north, east}, {north, east, south, east}, {south, east, south, west}, {south, west, north, west}};
  for (const CoastSegment& s : sides)
    data.coastCells[static_cast<std::size_t>(kit::CoastCellOf(s.Lat1, s.Lon1))].push_back(s);
  SeaPointRecord ocean;
  ocean.Name = "Ocean";
  ocean.Lat = 0;
  // The ocean seed at 150 lies outside the island's span of 100 to -60.
  ocean.Lon = 150;
  data.seaPoints.push_back(ocean);
}

void AddSplitIsland(kit::DataSet& data) {
  AddSquareIsland(data);
  data.tracks.push_back(TrackRecord{900, 1997, 50, 20, -20, 20, 0});
}

kit::EventEntry IslandFill(float date, float until, const std::string& title, double lonWest, int colour, int level) {
  // The fill box corners are (50, 100) and (-19, -59): the island's north-west corner and a point
  // one degree inside its south-east corner.
  kit::EventEntry e = PlaceEvent(date, title, 15, lonWest);
  e.record.UntilDate = until;
  e.record.Category = kCategoryNations;
  e.record.Level = static_cast<std::int16_t>(level);
  e.record.Colour = static_cast<std::int16_t>(colour);
  e.record.Lat2 = 50;
  e.record.Lon2 = 100;
  e.record.BoxLat = -19;
  e.record.BoxLon = -59;
  return e;
}

std::vector<kit::EventEntry> ChangingHands() {
  // Seeds at 60 fall in the west half and -20 in the east; the last, untitled fill runs from 1250
  // with colour 50.
  return {IslandFill(1000, 1100, "West Kingdom", 60, 20), IslandFill(1000, 1400, "East Kingdom", -20, 30),
          IslandFill(1100, 1200, "Great Empire", 60, 40), IslandFill(1250, 1997, "", 60, 50)};
}

}  // namespace temporama::test
