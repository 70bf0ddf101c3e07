#include <cstdio>

#include "kit/Check.h"
#include "kit/Verbs.h"

namespace temporama::kit {

int RunCheck(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data check DIR\n"
        "Checks the data files in DIR: record sizes, the event chain (from record 1 to\n"
        "the end mark -1234, through every played record, in date order), name and\n"
        "detail links, icon numbers, the order of the border records and the number of\n"
        "eras. Prints every problem as FILE: record N: problem; exit code 1 when any.");
    return 0;
  }
  if (args.size() != 1) return VerbError("check", "expects DIR (see --help)", 2);
  const std::vector<Problem> problems = CheckRecords(args[0]);
  for (const Problem& p : problems) std::printf("%s\n", p.Text().c_str());
  if (!problems.empty())
    return VerbError("check", std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems"));
  std::printf("%s: no problems\n", args[0].c_str());
  return 0;
}

}  // namespace temporama::kit
