#include "support/TestAtlas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace temporama::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path() /
                    ("temporama-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(base);
  path_ = base.string() + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestAtlas::TestAtlas(const kit::DataSet& data, int screenHeight) : ui(screenHeight), atlas(ui), shell(atlas) {
  std::string error;
  if (!kit::WriteDataSet(data, dir.Path(), error)) ADD_FAILURE() << error;
  started = shell.StartUp(dir.Path());
  ui.Activate(atlas.Form1());
}

void TestAtlas::ClickThroughCaptions(std::function<bool(TestAtlas&)> onWait) {
  ui.onYield = [this, onWait](FakeUi&) {
    if (!atlas.state.player.AwaitingClick) return;
    if (onWait && onWait(*this)) return;
    // The bottom-left corner of the map: away from the captions and the
    // credit line at the top.
    ui.ClickAt(atlas.Form1(), 3, static_cast<int>(atlas.state.display.MapHeight) - 3);
  };
}

kit::EventEntry PlaceEvent(double date, const std::string& title, double lat, double lonWest) {
  kit::EventEntry e;
  e.record.Kind = 1;
  e.record.EventDate = static_cast<float>(date);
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
  const float north = 50, south = -20, west = 100, east = -60;
  const CoastSegment sides[] = {{north, west, north, east},
                                {north, east, south, east},
                                {south, east, south, west},
                                {south, west, north, west}};
  for (const CoastSegment& s : sides) data.coastCells[static_cast<std::size_t>(kit::CoastCellOf(s.Lat1, s.Lon1))].push_back(s);
  SeaPointRecord ocean;
  ocean.Name = "Ocean";
  ocean.Lat = 0;
  ocean.Lon = 150;
  data.seaPoints.push_back(ocean);
}

}  // namespace temporama::test
