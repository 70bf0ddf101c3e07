// A headless play of the whole full script on the shipped data: every event
// played, every region filled, captions not waited for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datafiles/RecordFile.h"
#include "datafiles/Records.h"
#include "kit/HeadlessPlay.h"
#include "shell/MainMenu.h"

namespace {

std::string DataDir() {
  const char* env = std::getenv("TEMPORAMA_DATA");
  return env ? env : TEMPORAMA_DATA_DIR;
}

void FullScript(benchmark::State& state) {
  const std::string dir = DataDir();
  if (!std::filesystem::exists(dir + "/history1.dat")) {
    state.SkipWithError(("no data set in " + dir).c_str());
    return;
  }
  temporama::RecordFile events(dir + "/history1.dat", temporama::EventRecord::kLength);
  events.Open();
  const auto records = events.Count();
  const int height = static_cast<int>(state.range(0));
  long long fills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    temporama::kit::HeadlessAtlas headless(dir, height);  // start-up is not part of the play
    state.ResumeTiming();
    const auto report = headless.Play(temporama::kFullScriptStart, 1e9);
    fills = report.fills;
    benchmark::DoNotOptimize(report.endDate);
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["region_fills"] = static_cast<double>(fills);
}
BENCHMARK(FullScript)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
