// The source compiler on one arbitrary text source. The first byte picks
// which source the rest becomes; the others are missing, which the compiler
// takes as empty, except icons.txt, which holds one icon named "crown" so
// that events and regions can name it. A clean compile is encoded as data
// files.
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

constexpr const char* kIcons =
    "icon 1 crown\n"
    "................\n................\n.E.....EE.....E.\n.EE...EEEE...EE.\n"
    ".EEE.EEEEEE.EEE.\n.EEEEEEEEEEEEEE.\n.EEEEEEEEEEEEEE.\n.EEECEEECCEEECE.\n"
    ".EEEEEEEEEEEEEE.\n.EEEEEEEEEEEEEE.\n................\n.44444444444444.\n"
    ".44444444444444.\n................\n................\n................\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kSources[] = {"eras.tsv",      "events/fuzz.tsv",    "geo/regions.tsv", "icons.txt",
                                         "geo/coast.tsv", "geo/waterlines.tsv", "geo/seas.tsv",    "geo/borders.tsv"};
  const fs::path& dir = Folder();
  fs::remove_all(dir);
  const fs::path file = dir / kSources[data[0] % 8];
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  if (!fs::exists(dir / "icons.txt")) std::ofstream(dir / "icons.txt") << kIcons;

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
