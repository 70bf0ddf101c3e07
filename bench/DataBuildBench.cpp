// The data toolkit on the shipped data set: compiling the text sources and
// dumping the data files back to text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "kit/DataSet.h"
#include "kit/LoadDataSet.h"
#include "kit/SourceCompiler.h"
#include "kit/SourceWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace temporama::kit;

// The shipped data set as text sources, made by dumping the built files.
struct ShippedSources {
  ShippedSources() {
    dir = (fs::temp_directory_path() / "temporama-bench-sources").string();
    fs::remove_all(dir);
    std::vector<std::string> notes;
    data = LoadDataSet(TEMPORAMA_DATA_DIR, notes);
    std::string error;
    ok = notes.empty() && WriteSources(data, dir, error);
  }
  ~ShippedSources() { fs::remove_all(dir); }
  std::string dir;
  DataSet data;
  bool ok = false;
};

ShippedSources& Sources() {
  static ShippedSources sources;
  return sources;
}

void BM_BuildShippedSources(benchmark::State& state) {
  if (!Sources().ok) {
    state.SkipWithError("no built data set in " TEMPORAMA_DATA_DIR);
    return;
  }
  for (auto _ : state) {
    DataSet data;
    std::vector<std::string> errors;
    const bool ok = CompileSources(Sources().dir, data, errors);
    auto files = EncodeDataSet(data);
    benchmark::DoNotOptimize(files);
    if (!ok) state.SkipWithError("the sources do not compile");
  }
  state.counters["events"] = static_cast<double>(Sources().data.events.size());
}
BENCHMARK(BM_BuildShippedSources)->Unit(benchmark::kMillisecond);

void BM_DumpShippedFiles(benchmark::State& state) {
  if (!Sources().ok) {
    state.SkipWithError("no built data set in " TEMPORAMA_DATA_DIR);
    return;
  }
  for (auto _ : state) {
    std::vector<std::string> notes;
    const DataSet data = LoadDataSet(TEMPORAMA_DATA_DIR, notes);
    auto texts = FormatSources(data);
    benchmark::DoNotOptimize(texts);
  }
}
BENCHMARK(BM_DumpShippedFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
