// The search window's index on the shipped data: building it from the
// event, name and detail files (once per program), and one query as the
// user types it, for the kinds of query a user types: a whole word, the
// start of a word, a misspelt word, a phrase, a single letter (which
// matches the start of the most words) and the longest query searched.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datafiles/Records.h"
#include "search/Search.h"

namespace {

std::string DataDir() {
  const char* env = std::getenv("TEMPORAMA_DATA");
  return env ? env : TEMPORAMA_DATA_DIR;
}

struct Files {
  temporama::RecordFile events{DataDir() + "/history1.dat", temporama::EventRecord::kLength};
  temporama::RecordFile names{DataDir() + "/history2.dat", temporama::NameRecord::kLength};
  temporama::RecordFile details{DataDir() + "/history3.dat", temporama::DetailLine::kLength};
  bool ok = events.Open() && names.Open() && details.Open();
};

const Files& OpenFiles() {
  static const Files files;
  return files;
}

const temporama::SearchIndex& ShippedIndex() {
  static const temporama::SearchIndex index = [] {
    const Files& f = OpenFiles();
    return temporama::SearchIndex::Build(f.events, f.names, f.details, true);
  }();
  return index;
}

void BM_BuildIndex(benchmark::State& state) {
  const Files& f = OpenFiles();
  if (!f.ok) {
    state.SkipWithError(("no data files in " + DataDir()).c_str());
    return;
  }
  for (auto _ : state) {
    const auto index = temporama::SearchIndex::Build(f.events, f.names, f.details, true);
    benchmark::DoNotOptimize(index.Size());
  }
  const auto& index = ShippedIndex();
  state.counters["entries"] = static_cast<double>(index.Size());
  state.counters["words"] = static_cast<double>(index.WordCount());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

void BM_Find(benchmark::State& state, const char* query) {
  if (!OpenFiles().ok) {
    state.SkipWithError(("no data files in " + DataDir()).c_str());
    return;
  }
  const auto& index = ShippedIndex();
  std::size_t found = 0;
  for (auto _ : state) {
    const auto results = index.Find(query, 20);
    found = results.size();
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["results"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Find, Word, "Constantinople")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Find, Typing, "constan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Find, Misspelt, "Constantinopel ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Find, Phrase, "western roman empire")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Find, OneLetter, "c")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Find, Accented, "Zürich")->Unit(benchmark::kMillisecond);
// The longest query searched: words past the twelfth are ignored.
BENCHMARK_CAPTURE(BM_Find, TwelveWords,
                  "kingdoms and empires of medieval europe between constantinople rome paris london madrid")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
