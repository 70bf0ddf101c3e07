#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>

#include "kit/BaseMapSweep.h"
#include "kit/Check.h"
#include "kit/ClickChecks.h"
#include "kit/PlayChecks.h"
#include "kit/Verbs.h"

namespace temporama::kit {

namespace {

struct CheckRequest {
  std::string dir;
  std::vector<int> heights = {480, 768, 1080};
  std::vector<int> baseMapHeights = AllScreenHeights();
  bool play = true, compareEraMaps = true, clicks = true, clicksFatal = false;
};

// The request the arguments make, or nullopt with `error` set.
std::optional<CheckRequest> ParseCheckArgs(const VerbArgs& args, std::string& error) {
  CheckRequest r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--records-only") {
      r.play = false;
    } else if (args[i] == "--no-clicks") {
      r.clicks = false;
    } else if (args[i] == "--clicks-fatal") {
      r.clicksFatal = true;
    } else if (args[i] == "--no-era-maps") {
      r.compareEraMaps = false;
    } else if (args[i] == "--base-map-heights" && i + 1 < args.size()) {
      const std::string& which = args[++i];
      if (which == "all") {
        r.baseMapHeights = AllScreenHeights();
      } else if (which == "sample") {
        r.baseMapHeights = SampleScreenHeights();
      } else if (which == "none") {
        r.baseMapHeights.clear();
      } else {
        error = "--base-map-heights takes all, sample or none";
        return std::nullopt;
      }
    } else if (args[i] == "--heights" && i + 1 < args.size()) {
      r.heights.clear();
      std::stringstream list(args[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        int h = 0;
        try {
          h = std::stoi(item);
        } catch (...) {
          h = 0;
        }
        if (h < 240 || h > 4320) {
          error = "bad screen height '" + item + "'";
          return std::nullopt;
        }
        r.heights.push_back(h);
      }
    } else if (r.dir.empty() && args[i].rfind("--", 0) != 0) {
      r.dir = args[i];
    } else {
      error = "unexpected argument '" + args[i] + "' (see --help)";
      return std::nullopt;
    }
  }
  if (r.dir.empty()) {
    error = "expects DIR (see --help)";
    return std::nullopt;
  }
  return r;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int RunCheck(const VerbArgs& args) {
  if (WantsHelp(args)) {
    std::puts(
        "usage: temporama-data check DIR [--heights H,H,...] [--base-map-heights all|sample|none]\n"
        "                                [--no-era-maps] [--records-only] [--no-clicks]\n"
        "                                [--clicks-fatal]\n"
        "Checks the data files in DIR: record sizes, the event chain (from record 1 to\n"
        "the end mark -1234, through every played record, in date order), name and\n"
        "detail links, icon numbers, the order of the border records and the number of\n"
        "eras. Then builds the base map at every screen height from 240 to 4320 (or\n"
        "a fixed sample of about 270 of them, or none) and reports inland pixels shown\n"
        "as sea, against the map at 4320 lines and a list of places far inland, a sea\n"
        "share far from the one at 4320 lines and any message box.\n"
        "Then plays the full script and every era from its start to the end of the\n"
        "script headlessly at each of --heights (default 480,768,1080) and reports\n"
        "every message box a user would see (full border tables, \"Too many towns\"),\n"
        "fills that paint nearly all of their box, captions that would wait during\n"
        "the first tick of an era, land turned to sea or sea covered, and where an\n"
        "era's political map differs from the full script's at the same date.\n"
        "Then seeks the full script to the same dates at each height and, for every\n"
        "live titled fill, looks up points of the region it shows as a click would,\n"
        "and every map label's centre: a point that opens another region, a label\n"
        "on no live fill's colour, or a label whose middle is off the colour of the\n"
        "fill or Key line of its name, is printed as a warning (a problem with\n"
        "--clicks-fatal; --no-clicks skips this check).\n"
        "Prints every problem as FILE: record N: problem; exit code 1 when any.\n"
        "--no-era-maps skips comparing the eras' political maps with the full\n"
        "script's. --records-only skips the base maps and the play.");
    return 0;
  }
  std::string error;
  const std::optional<CheckRequest> request = ParseCheckArgs(args, error);
  if (!request) return VerbError("check", error, 2);
  const std::string& dir = request->dir;
  std::vector<Problem> problems = CheckRecords(dir);
  std::vector<Problem> warnings;
  // Playing a script whose records are broken would only repeat them.
  if (request->play && problems.empty()) {
    auto started = std::chrono::steady_clock::now();
    problems = SweepBaseMap(dir, request->baseMapHeights);
    std::fprintf(stderr, "check: base map at %zu screen heights in %.0f s\n", request->baseMapHeights.size(),
                 SecondsSince(started));
    started = std::chrono::steady_clock::now();
    for (Problem& p : CheckByPlaying(dir, request->heights, request->compareEraMaps)) problems.push_back(std::move(p));
    std::fprintf(stderr, "check: plays at %zu screen heights in %.0f s\n", request->heights.size(),
                 SecondsSince(started));
    if (request->clicks) {
      started = std::chrono::steady_clock::now();
      warnings = CheckClicks(dir, request->heights, MapDates(EraStarts(dir)));
      std::fprintf(stderr, "check: clicks at %zu screen heights in %.0f s\n", request->heights.size(),
                   SecondsSince(started));
      if (request->clicksFatal) {
        for (Problem& p : warnings) problems.push_back(std::move(p));
        warnings.clear();
      }
    }
  }
  for (const Problem& p : warnings) std::printf("warning: %s\n", p.Text().c_str());
  for (const Problem& p : problems) std::printf("%s\n", p.Text().c_str());
  if (!problems.empty())
    return VerbError("check", std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems"));
  if (warnings.empty())
    std::printf("%s: no problems\n", dir.c_str());
  else
    std::printf("%s: no problems, %zu %s\n", dir.c_str(), warnings.size(),
                warnings.size() == 1 ? "warning" : "warnings");
  return 0;
}

}  // namespace temporama::kit
