#include <cstdio>

#include "kit/DataSet.h"
#include "kit/SourceCompiler.h"
#include "kit/Verbs.h"

namespace temporama::kit {

int RunBuild(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data build SRC OUT\n"
        "Compiles the text sources under SRC (see data/README.md) into history1.dat ...\n"
        "history8.dat and winicons.dat in OUT. SRC must hold events and eras; another\n"
        "kind of source that SRC lacks gives an empty file. Every fault in the sources\n"
        "is reported as FILE:LINE: reason, and then nothing is written. The nine files\n"
        "are replaced together: when one cannot be written, OUT keeps its old set.");
    return 0;
  }
  if (args.size() != 2) return VerbError("build", "expects SRC and OUT (see --help)", 2);
  DataSet data;
  std::vector<std::string> errors;
  const bool compiled = CompileSources(args[0], data, errors);
  // A folder without events or eras is not a data set's sources (an empty
  // or a wrong folder): the atlas would show a black map at 0 AD.
  if (compiled && data.events.empty())
    errors.push_back(args[0] + ": no events (events/*.tsv, geo/regions*.tsv): not a folder of text sources?");
  if (compiled && data.eras.empty()) errors.push_back(args[0] + ": no eras (eras.tsv): not a folder of text sources?");
  if (!errors.empty()) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return VerbError("build",
                     std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") + "; nothing written");
  }
  std::string error;
  if (!WriteDataSet(data, args[1], error)) return VerbError("build", error);
  return 0;
}

}  // namespace temporama::kit
