/*
 * Holds the table of command-line verbs and two helpers every verb shares: a scan of the arguments
 * for a help flag, and a one-line error report on stderr that hands back the exit code to return.
 */
#include "kit/Verbs.h"

#include <algorithm>
#include <cstdio>

#include "import/Import.h"

namespace temporama::kit {

const std::vector<Verb>& Verbs() {
  // Built once on the first call and returned by reference, so callers may keep it; the order here
  // is the order the verb list prints, with render appended after it.
  static const std::vector<Verb> verbs = {
      {"build", "compile text sources into the data files", RunBuild},
      {"dump", "turn data files back into text sources", RunDump},
      {"check", "check the records of a set of data files", RunCheck},
      {"review", "report likely repeats, thin detail texts and events without a source", RunReview},
      {"where", "who ruled a place at a date, or through time", RunWhere},
      {"search", "find events, polities and towns by name or text", RunSearch},
      {"import", "derive geography and borders from the raw map data", import::RunImport},
      // render goes here.
  };
  return verbs;
}

bool WantsHelp(const VerbArgs& args) {
  // The flag counts anywhere among the arguments, even as an option's value, so `--date -h` asks
  // for help.
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int VerbError(const char* verb, const std::string& message, int code) {
  std::fprintf(stderr, "temporama-data %s: %s\n", verb, message.c_str());
  return code;
}

}  // namespace temporama::kit
