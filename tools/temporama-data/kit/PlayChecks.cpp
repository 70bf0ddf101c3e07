#include "kit/PlayChecks.h"

#include <cstdio>
#include <set>

#include "datafiles/RecordFile.h"
#include "datafiles/Records.h"
#include "kit/HeadlessPlay.h"
#include "shell/MainMenu.h"

namespace temporama::kit {
namespace {

// The data file a message of the player is about.
std::string FileOfMessage(const std::string& message) {
  for (const char* table : {"border table full", "America full", "Rest full", "Asia full"})
    if (message == table) return "history4.dat";
  if (message == "Too many towns") return "history1.dat";
  if (message.rfind("Bad screen driver", 0) == 0 || message.rfind("This program requires", 0) == 0 ||
      message.rfind("The standard Windows", 0) == 0)
    return "history6.dat";
  return "";
}

std::string At(int height) { return " (screen height " + std::to_string(height) + ")"; }

}  // namespace

std::vector<Problem> CheckByPlaying(const std::string& dir, const std::vector<int>& screenHeights) {
  std::vector<Problem> problems;
  std::string prefix = dir;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';

  std::vector<float> eraStarts;
  RecordFile eras(prefix + "history8.dat", EraRecord::kLength);
  if (eras.Open()) {
    for (std::int64_t i = 1; i <= eras.Count() && i <= 22; ++i) {
      EraRecord era;
      eras.ReadRecord(i, era);
      eraStarts.push_back(era.EraValue);
    }
  }

  for (int height : screenHeights) {
    HeadlessAtlas headless(dir, height);
    PlayReport full = headless.Play(kFullScriptStart, 1e9);
    std::fprintf(stderr, "check: full script at screen height %d: clock reached %.1f, %lld region fills\n", height,
                 full.endDate, full.fills);
    if (!full.started) {
      for (const std::string& m : full.messages) problems.push_back({"", 0, m + At(height)});
      return problems;
    }
    // One line per kind of message, with how often it came.
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& m : full.messages) {
      bool found = false;
      for (auto& [text, count] : counted)
        if (text == m) found = ++count;
      if (!found) counted.emplace_back(m, 1);
    }
    for (const auto& [text, count] : counted)
      problems.push_back({FileOfMessage(text), 0,
                          "\"" + text + "\" shown " + std::to_string(count) + " time(s) in the full script" +
                              At(height)});
    for (const SuspectFill& f : full.suspectFills)
      problems.push_back({"history1.dat", f.record,
                          "fill paints " + std::to_string(f.painted) + " of the " + std::to_string(f.boxArea) +
                              " pixels of its box: its region's borders may leave a gap" + At(height)});

    std::set<int> waiting;
    for (std::size_t e = 0; e < eraStarts.size(); ++e) {
      HeadlessAtlas eraAtlas(dir, height);
      const PlayReport first = eraAtlas.Play(eraStarts[e], eraStarts[e] + 1e-6);
      for (int record : first.firstTickCaptions)
        if (waiting.insert(record).second)
          problems.push_back({"history1.dat", record,
                              "caption would wait during the first tick of era " + std::to_string(e + 1) +
                                  At(height)});
    }
  }
  return problems;
}

}  // namespace temporama::kit
