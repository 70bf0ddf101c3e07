#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "datafiles/Codepage.h"
#include "kit/Review.h"
#include "kit/SourceCompiler.h"
#include "kit/Tsv.h"
#include "kit/Verbs.h"

namespace temporama::kit {
namespace {

std::string Line(const EventEntry& e) { return e.origin + ": " + Cp1252ToUtf8(e.title); }

}  // namespace

int RunReview(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data review SRC [--sources] [--min-sourced PERCENT]\n"
        "Reads the curated events under SRC/events (see data/README.md) and reports\n"
        "what a reader would find wanting: pairs of events within a few years of each\n"
        "other that seem to tell one fact (their titles, or their texts, share most of\n"
        "their words), detail texts that add almost nothing to their title, and the\n"
        "count of events without a source (--sources lists them). SRC/reviewed.tsv\n"
        "(columns first, second: two titles) lists pairs read and kept as two facts.\n"
        "Exit status 1 when there is a likely repeat or a thin detail text, or fewer\n"
        "than PERCENT of the events have a source; 0 otherwise.");
    return 0;
  }
  bool listSources = false;
  double minSourced = 0;
  std::string src;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--sources") {
      listSources = true;
    } else if (a == "--min-sourced") {
      const char* text = i + 1 < args.size() ? args[++i].c_str() : "";
      char* end = nullptr;
      minSourced = std::strtod(text, &end);
      if (end == text || *end != '\0' || !(minSourced >= 0 && minSourced <= 100))
        return VerbError("review", "--min-sourced takes a percentage from 0 to 100", 2);
    } else if (src.empty()) {
      src = a;
    } else {
      return VerbError("review", "expects SRC and the options of --help", 2);
    }
  }
  if (src.empty()) return VerbError("review", "expects SRC (see --help)", 2);
  DataSet data;
  std::vector<std::string> errors;
  if (!CompileSources(src, data, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return VerbError("review", "the sources do not compile; fix them first");
  }
  // Pairs an editor has read and kept as two facts.
  std::set<std::pair<std::string, std::string>> distinct;
  const std::string reviewed = (std::filesystem::path(src) / "reviewed.tsv").string();
  if (std::filesystem::exists(reviewed)) {
    const auto table = TsvTable::Read(reviewed, {{"first", true}, {"second", true}}, errors);
    if (!table) {
      for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      return VerbError("review", reviewed + ": cannot be read");
    }
    for (const auto& row : table->Rows()) distinct.insert({table->Cell(row, "first"), table->Cell(row, "second")});
  }
  const ReviewFindings f = ReviewEvents(data, distinct);
  for (const auto& p : f.likelyRepeats)
    std::printf("likely repeat (%d words shared):\n  %s\n  %s\n", p.sharedWords, Line(*p.first).c_str(),
                Line(*p.second).c_str());
  for (const EventEntry* e : f.thinDetail) std::printf("detail text adds little to the title: %s\n", Line(*e).c_str());
  if (listSources)
    for (const EventEntry* e : f.noSource) std::printf("no source: %s\n", Line(*e).c_str());
  const double sourced = f.curated ? 100.0 * (f.curated - static_cast<int>(f.noSource.size())) / f.curated : 100.0;
  std::printf("%d curated events: %zu likely repeats, %zu thin detail texts, %zu without a source (%.1f%% sourced)\n",
              f.curated, f.likelyRepeats.size(), f.thinDetail.size(), f.noSource.size(), sourced);
  if (sourced < minSourced) std::printf("fewer than %g%% of the events have a source\n", minSourced);
  return f.likelyRepeats.empty() && f.thinDetail.empty() && sourced >= minSourced ? 0 : 1;
}

}  // namespace temporama::kit
