#include "shell/DataLocation.h"

#include <algorithm>

namespace temporama {

namespace fs = std::filesystem;

const char* const kDataFileNames[9] = {"history1.dat", "history2.dat", "history3.dat", "history4.dat", "history5.dat",
                                       "history6.dat", "history7.dat", "history8.dat", "winicons.dat"};

DataSearch FindDataDirectory(const fs::path& workingDir, const fs::path& program) {
  std::vector<fs::path> candidates = {workingDir};
  if (!program.empty()) {
    const fs::path bin = program.parent_path();
    candidates.push_back(bin / "data");
    candidates.push_back(bin.parent_path() / "share" / "temporama");
  }
  candidates.push_back(TEMPORAMA_INSTALLED_DATA_DIR);
  DataSearch search;
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(candidate, ec);
    std::string text = (ec ? candidate : dir).string();
    if (text.empty() || text.back() != '/') text += '/';
    if (std::find(search.searched.begin(), search.searched.end(), text) != search.searched.end()) continue;
    search.searched.push_back(text);
    if (fs::is_regular_file(fs::path(text) / "history1.dat", ec)) {
      search.dir = text;
      break;
    }
  }
  return search;
}

DataSearch FindDataDirectory() {
  std::error_code ec;
  const fs::path working = fs::current_path(ec);
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return FindDataDirectory(working, ec ? fs::path() : program);
}

std::string DataNotFoundMessage(const DataSearch& search) {
  std::string text = "The data files (history1.dat ... history8.dat, winicons.dat) were not found. Searched:";
  for (const std::string& dir : search.searched) text += "\n  " + dir;
  text +=
      "\nBuild them in the source folder with:\n  cmake --build build --target temporama data\n"
      "and start the atlas with:\n  ./build/temporama";
  return text;
}

const char* ProgramVersion() { return TEMPORAMA_VERSION; }

}  // namespace temporama
