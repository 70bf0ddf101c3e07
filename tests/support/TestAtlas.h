#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "atlas/Atlas.h"
#include "kit/DataSet.h"
#include "shell/Shell.h"
#include "support/FakeUi.h"

namespace temporama::test {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }  // ends in '/'

 private:
  std::string path_;
};

// An atlas started on a small data set written by the toolkit's writer,
// with the fake window system at a chosen screen height.
struct TestAtlas {
  explicit TestAtlas(const kit::DataSet& data, int screenHeight = 480);

  // The scripted user clicks the map (away from markers) whenever a caption
  // waits; `onWait` runs first and may act instead (return true when it did).
  void ClickThroughCaptions(std::function<bool(TestAtlas&)> onWait = nullptr);

  TempDir dir;
  FakeUi ui;
  Atlas atlas;
  Shell shell;
  bool started = false;
};

// What a toolkit verb returned and printed.
struct VerbOutput {
  int code = 0;
  std::string out, err;
};
VerbOutput RunVerbCaptured(int (*verb)(const std::vector<std::string>&), const std::vector<std::string>& args);

// The shipped data set the build has made (ending in '/'; TEMPORAMA_DATA
// names another), or empty when `probe` is not in it.
std::string ShippedDataDir(const std::string& probe = "history1.dat");

// Helpers to make events for tests: a place event at a latitude and a
// west-positive longitude.
kit::EventEntry PlaceEvent(double date, const std::string& title, double lat = 0, double lonWest = 0);

// A base map of one closed square island of land in the ocean, large enough
// to hold small regions and to cover the display check pixel (175, 150):
// latitudes -20..50, longitudes (west-positive) 100..-60, with the ocean
// seed at (0, 150).
void AddSquareIsland(kit::DataSet& data);

// The square island with a border from 50 N to 20 S along 20 W, from 900
// to 1997, that splits it into a west and an east.
void AddSplitIsland(kit::DataSet& data);

// A titled region fill seeded at 15 N and a west-positive longitude, whose
// fill box is the whole square island.
kit::EventEntry IslandFill(float date, float until, const std::string& title, double lonWest, int colour,
                           int level = 1);

// Fills of the split island that change hands: the west is "West Kingdom"
// (1000 to 1100), then "Great Empire" (1100 to 1200), then an untitled fill
// covers it from 1250, where a click falls back to the nearest live fill
// whose box holds it: "East Kingdom", which holds the east from 1000 to
// 1400. Seeds at 60 W and 20 E.
std::vector<kit::EventEntry> ChangingHands();

}  // namespace temporama::test
