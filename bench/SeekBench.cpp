// Seeking the full script to 50 fixed dates from deep prehistory to 1996 on
// the shipped data at a screen height of 1080: with no snapshots (each seek
// plays from the start of the run) and with the snapshots of a first quiet
// pass. Reported per seek: the median and the worst time (`median_ms`,
// `worst_ms`) in processor time of the seeking thread, which other work on
// a shared machine does not inflate, the same in wall time, and the peak
// memory of the process after seeking across the whole script.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

#include "kit/HeadlessPlay.h"
#include "script/ScriptSeeker.h"
#include "shell/MainMenu.h"

namespace {

constexpr int kScreenHeight = 1080;

std::string DataDir() {
  const char* env = std::getenv("TEMPORAMA_DATA");
  return env ? env : TEMPORAMA_DATA_DIR;
}

// 50 dates: ten through prehistory, then every 100 years from 3000 BC to
// 1000 AD, then to 1996 in steps that thin out less than the script does.
std::vector<double> FixedDates() {
  std::vector<double> dates = {-3500000, -3000000, -2000000, -1000000, -500000, -100000, -40000, -20000, -10000, -7000};
  for (int year = -3000; year <= 1000; year += 200) dates.push_back(year + 0.5);
  for (int year = 1100; year <= 1900; year += 50) dates.push_back(year + 0.25);
  for (double year : {1939.67, 1996.0}) dates.push_back(year);
  return dates;
}

// Seeks in an order that goes back as often as forward.
std::vector<double> SeekOrder() {
  std::vector<double> dates = FixedDates();
  for (std::size_t i = 0; i + 1 < dates.size(); i += 2) std::swap(dates[i], dates[dates.size() - 1 - i]);
  return dates;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    std::getline(status, key);
  }
  return 0;
}

void Seek(benchmark::State& state, bool warm) {
  const std::string dir = DataDir();
  if (!std::filesystem::exists(dir + "/history1.dat")) {
    state.SkipWithError(("no data set in " + dir).c_str());
    return;
  }
  temporama::kit::HeadlessAtlas headless(dir, kScreenHeight);
  const auto dates = SeekOrder();
  if (dates.size() != 50) {
    state.SkipWithError("the benchmark needs 50 dates");
    return;
  }
  headless.Seek(temporama::kFullScriptStart, temporama::kFullScriptStart);
  temporama::ScriptSeeker& seeker = *headless.Seeker();
  if (warm) seeker.TakeSnapshots();
  std::vector<double> ms, wallMs;
  for (auto _ : state) {
    for (double date : dates) {
      if (!warm) {
        state.PauseTiming();
        seeker.ForgetSnapshots();
        state.ResumeTiming();
      }
      const double cpu0 = ThreadCpuMs();
      const auto t0 = std::chrono::steady_clock::now();
      seeker.Seek(date);
      const auto t1 = std::chrono::steady_clock::now();
      ms.push_back(ThreadCpuMs() - cpu0);
      wallMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  std::sort(wallMs.begin(), wallMs.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["median_wall_ms"] = wallMs[wallMs.size() / 2];
  state.counters["worst_wall_ms"] = wallMs.back();
  state.counters["snapshots"] = static_cast<double>(seeker.SnapshotCount());
  state.counters["snapshot_mb"] = static_cast<double>(seeker.SnapshotBytes()) / (1024 * 1024);
  state.counters["peak_mb"] = PeakMegabytes();
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(dates.size()));
}

void Cold(benchmark::State& state) { Seek(state, false); }
void Warm(benchmark::State& state) { Seek(state, true); }

}  // namespace

BENCHMARK(Cold)->Name("Seek/Cold")->Unit(benchmark::kMillisecond);
BENCHMARK(Warm)->Name("Seek/Warm")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
