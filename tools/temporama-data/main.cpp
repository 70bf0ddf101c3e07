// temporama-data: makes, checks and shows the atlas's data files.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "kit/Verbs.h"
#ifdef TEMPORAMA_RENDER
#include "render/RenderVerb.h"
#endif

namespace {

// The library's verbs, and `render` where the toolkit is built with Qt for
// drawing text and writing pictures.
std::vector<temporama::kit::Verb> AllVerbs() {
  std::vector<temporama::kit::Verb> verbs = temporama::kit::Verbs();
#ifdef TEMPORAMA_RENDER
  verbs.push_back(
      {"render", "play the script to a date and write the map as a PNG picture", temporama::kit::RunRender});
#endif
  return verbs;
}

void Usage(std::FILE* out) {
  std::fputs("usage: temporama-data VERB ARGS...   (temporama-data VERB --help for each)\n\nverbs:\n", out);
  for (const auto& verb : AllVerbs()) std::fprintf(out, "  %-8s %s\n", verb.name, verb.summary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Usage(stdout);
    return 0;
  }
  for (const auto& verb : AllVerbs()) {
    if (std::strcmp(argv[1], verb.name) != 0) continue;
    try {
      return verb.run(temporama::kit::VerbArgs(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      // Out of memory or a file system fault: a message, not a crash.
      std::fprintf(stderr, "temporama-data %s: %s\n", verb.name, e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "temporama-data: unknown verb '%s'\n", argv[1]);
  Usage(stderr);
  return 2;
}
