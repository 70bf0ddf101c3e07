#include <cstdio>
#include <filesystem>

#include "datafiles/ByteSource.h"
#include "kit/DataSet.h"
#include "kit/LoadDataSet.h"
#include "kit/SourceCompiler.h"
#include "kit/SourceWriter.h"
#include "kit/Verbs.h"

namespace temporama::kit {
namespace {

// The record number of the first difference between two files of fixed
// records, or 0 when they are the same.
std::size_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int recordLength) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return i / static_cast<std::size_t>(recordLength) + 1;
  if (a.size() != b.size()) return common / static_cast<std::size_t>(recordLength) + 1;
  return 0;
}

}  // namespace

int RunDump(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data dump DIR OUT\n"
        "Turns the data files in DIR back into text sources in OUT (a new or empty\n"
        "folder), such that `build OUT` gives the same files byte for byte. The dump\n"
        "builds its own output to make sure; where a file cannot be given back exactly\n"
        "(one not written by `build`), it names the first record that differs and\n"
        "exits with code 1, the sources still written.");
    return 0;
  }
  if (args.size() != 2) return VerbError("dump", "expects DIR and OUT (see --help)", 2);
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(args[0], ec)) return VerbError("dump", args[0] + ": no such folder");
  if (fs::exists(args[1], ec) && !(fs::is_directory(args[1], ec) && fs::is_empty(args[1], ec)))
    return VerbError("dump", args[1] + ": exists and is not an empty folder; nothing written");

  std::vector<std::string> notes;
  const DataSet data = LoadDataSet(args[0], notes);
  for (const std::string& n : notes) std::fprintf(stderr, "%s\n", n.c_str());
  std::string error;
  if (!WriteSources(data, args[1], error)) return VerbError("dump", error);

  DataSet rebuilt;
  std::vector<std::string> errors;
  if (!CompileSources(args[1], rebuilt, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return VerbError("dump", "the dump does not build again; the files hold values the text sources cannot express");
  }
  // Differences in the icon file are named by icon.
  const int lengths[9] = {EventRecord::kLength,    NameRecord::kLength,      DetailLine::kLength,
                          TrackRecord::kLength,    WaterLineRecord::kLength, CoastRecord::kLength,
                          SeaPointRecord::kLength, EraRecord::kLength,       kIconBytes};
  const auto files = EncodeDataSet(rebuilt);
  int differing = 0;
  for (int i = 0; i < 9; ++i) {
    std::vector<std::uint8_t> original;
    ReadWholeFile((fs::path(args[0]) / kDataFileNames[i]).string(), original);
    const std::size_t record = FirstDifference(original, files.at(kDataFileNames[i]), lengths[i]);
    if (record != 0) {
      ++differing;
      std::fprintf(stderr, "%s: %s %zu: differs when the dump is built again\n", kDataFileNames[i],
                   i == 8 ? "icon" : "record", record);
    }
  }
  if (differing) return VerbError("dump", std::to_string(differing) + " of 9 files would not come back byte for byte");
  return 0;
}

}  // namespace temporama::kit
