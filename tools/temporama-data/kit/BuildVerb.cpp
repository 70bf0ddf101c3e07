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
        "history8.dat and winicons.dat in OUT. A kind of source that SRC lacks gives an\n"
        "empty file. Every fault in the sources is reported as FILE:LINE: reason, and\n"
        "then nothing is written.");
    return 0;
  }
  if (args.size() != 2) return VerbError("build", "expects SRC and OUT (see --help)", 2);
  DataSet data;
  std::vector<std::string> errors;
  if (!CompileSources(args[0], data, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return VerbError("build", std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") +
                                  "; nothing written");
  }
  std::string error;
  if (!WriteDataSet(data, args[1], error)) return VerbError("build", error);
  return 0;
}

}  // namespace temporama::kit
