// The source compiler on one arbitrary text source. The first byte picks
// which source the rest becomes; the others are missing, which the compiler
// takes as empty. A clean compile is encoded as data files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kit/SourceCompiler.h"

using namespace temporama::kit;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const temporama::fuzz::TempFolder folder;
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kSources[] = {"eras.tsv",     "events/fuzz.tsv",     "geo/regions.tsv",
                                         "icons.txt",    "geo/coast.tsv",       "geo/waterlines.tsv",
                                         "geo/seas.tsv", "geo/borders.tsv"};
  const fs::path& dir = Folder();
  fs::remove_all(dir);
  const fs::path file = dir / kSources[data[0] % 8];
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  DataSet set;
  std::vector<std::string> errors;
  if (CompileSources(dir.string(), set, errors)) {
    temporama::fuzz::Require(errors.empty(), "a clean compile reported a fault");
    EncodeDataSet(set);
  } else {
    temporama::fuzz::Require(!errors.empty(), "a failed compile reported no fault");
  }
  return 0;
}
