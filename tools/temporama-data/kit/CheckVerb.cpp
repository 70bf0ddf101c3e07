#include <cstdio>
#include <sstream>

#include "kit/Check.h"
#include "kit/PlayChecks.h"
#include "kit/Verbs.h"

namespace temporama::kit {

int RunCheck(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data check DIR [--heights H,H,...] [--records-only]\n"
        "Checks the data files in DIR: record sizes, the event chain (from record 1 to\n"
        "the end mark -1234, through every played record, in date order), name and\n"
        "detail links, icon numbers, the order of the border records and the number of\n"
        "eras. Then plays the full script headlessly at each screen height (default\n"
        "480,768,1080) and reports every message box a user would see (full border\n"
        "tables, \"Too many towns\", \"Bad screen driver detected\"), fills that paint\n"
        "nearly all of their box, and captions that would wait during the first tick\n"
        "of an era. Prints every problem as FILE: record N: problem; exit code 1 when\n"
        "any. --records-only skips the play.");
    return 0;
  }
  std::string dir;
  std::vector<int> heights = {480, 768, 1080};
  bool play = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--records-only") {
      play = false;
    } else if (args[i] == "--heights" && i + 1 < args.size()) {
      heights.clear();
      std::stringstream list(args[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        int h = 0;
        try {
          h = std::stoi(item);
        } catch (...) {
          h = 0;
        }
        if (h < 240 || h > 4320) return VerbError("check", "bad screen height '" + item + "'", 2);
        heights.push_back(h);
      }
    } else if (dir.empty() && args[i].rfind("--", 0) != 0) {
      dir = args[i];
    } else {
      return VerbError("check", "unexpected argument '" + args[i] + "' (see --help)", 2);
    }
  }
  if (dir.empty()) return VerbError("check", "expects DIR (see --help)", 2);
  std::vector<Problem> problems = CheckRecords(dir);
  // Playing a script whose records are broken would only repeat them.
  if (play && problems.empty()) problems = CheckByPlaying(dir, heights);
  for (const Problem& p : problems) std::printf("%s\n", p.Text().c_str());
  if (!problems.empty())
    return VerbError("check", std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems"));
  std::printf("%s: no problems\n", dir.c_str());
  return 0;
}

}  // namespace temporama::kit
