// Building the base map from the shipped data set (the build's data folder,
// or the folder named by TEMPORAMA_DATA) at screen heights of 480, 1080 and
// 1440 pixels, as a run does before it plays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "atlas/Atlas.h"
#include "atlas/MainForm.h"
#include "map/BaseMap.h"
#include "map/Projection.h"
#include "support/FakeUi.h"

namespace temporama {
namespace {

std::string DataFolder() {
  const char* env = std::getenv("TEMPORAMA_DATA");
  std::string dir = env != nullptr && *env != '\0' ? env : TEMPORAMA_DATA_DIR;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool HasBaseMapFiles(const std::string& dir) {
  for (const char* name : {"history5.dat", "history6.dat", "history7.dat"})
    if (!std::filesystem::exists(dir + name)) return false;
  return true;
}

// The main window laid out for a screen `height` pixels high, as start-up
// does: the map is 640 x 459 scaled by height / 480, less two columns.
void SetUpScreen(Atlas& atlas, int height) {
  DisplayState& d = atlas.state.display;
  const MapSize size = MapSizeFor(height);
  d.ScreenScale = size.scale;
  d.MapWidth = size.width;
  d.MapHeight = size.height;
  atlas.MapSurface().Resize(size.surfaceWidth, height);
  SetUpView(atlas.state.view);
}

// Lays out the atlas for the benchmark's screen height on the shipped data;
// false (the benchmark skipped) when the base-map files are not there.
bool PrepareShippedMap(benchmark::State& state, Atlas& atlas) {
  const std::string dir = DataFolder();
  if (!HasBaseMapFiles(dir)) {
    state.SkipWithError(("no base-map files in " + dir + ": build the data target or set TEMPORAMA_DATA").c_str());
    return false;
  }
  DesignMainForm(atlas.Form1());
  SetUpScreen(atlas, static_cast<int>(state.range(0)));
  atlas.state.files.DataDir = dir;
  return true;
}

void BM_BuildBaseMap(benchmark::State& state) {
  test::FakeUi ui(static_cast<int>(state.range(0)));
  Atlas atlas(ui);
  if (!PrepareShippedMap(state, atlas)) return;
  for (auto _ : state) {
    BuildBaseMap(atlas);
    benchmark::ClobberMemory();
  }
  // A build that shows a message (a missing file, a fill that leaked onto
  // the land) is not the build being measured.
  if (!ui.messages.empty()) state.SkipWithError(("the build said: " + ui.messages.front()).c_str());
  state.counters["width"] = atlas.state.display.MapWidth;
}
BENCHMARK(BM_BuildBaseMap)->Arg(480)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond);

// The whole build-map step of a run: the base map and then the water lines.
void BM_BuildMapWithWaterLines(benchmark::State& state) {
  test::FakeUi ui(static_cast<int>(state.range(0)));
  Atlas atlas(ui);
  if (!PrepareShippedMap(state, atlas)) return;
  atlas.state.player.CurrentDate = 1000;
  for (auto _ : state) {
    BuildBaseMap(atlas);
    WaterLineList(atlas, 0);
    DrawWaterLines(atlas);
    WaterLineList(atlas, 2);
    benchmark::ClobberMemory();
  }
  if (!ui.messages.empty()) state.SkipWithError(("the build said: " + ui.messages.front()).c_str());
}
BENCHMARK(BM_BuildMapWithWaterLines)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace temporama

BENCHMARK_MAIN();
