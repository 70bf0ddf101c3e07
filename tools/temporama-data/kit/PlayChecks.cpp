#include "kit/PlayChecks.h"

#include <algorithm>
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

std::string DateAt(double date) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", date);
  return text;
}

// A patch of the political map in another colour than the full script's
// larger than this share of the map is a different map.
constexpr double kLargestPatchShare = 0.0005;
// Land shown as sea (water lines redrawn, coast ends of borders) and sea
// covered (borders across narrow water) beyond these shares are faults.
constexpr double kLandToSeaShare = 0.0005, kSeaCoveredShare = 0.01;

// The sea checks of one map: land of the base map never turns to sea and
// the sea stays sea; only after the ice, which covers both.
void CheckSea(const ShownMap& base, const ShownMap& map, Rgb sea, const std::string& run, int height,
              std::vector<Problem>& problems) {
  if (map.date < -8000) return;
  const MapDifference d = CompareMaps(base, map, nullptr, sea);
  const double area = static_cast<double>(map.width) * map.height;
  if (static_cast<double>(d.landToSea) > kLandToSeaShare * area)
    problems.push_back(
        {"history6.dat", 0,
         std::to_string(d.landToSea) + " land pixels shown as sea at " + DateAt(map.date) + " in " + run + At(height)});
  if (static_cast<double>(d.seaCovered) > kSeaCoveredShare * static_cast<double>(d.seaPixels))
    problems.push_back({"history1.dat", 0,
                        std::to_string(d.seaCovered) + " of " + std::to_string(d.seaPixels) +
                            " sea pixels covered at " + DateAt(map.date) + " in " + run + At(height)});
}

std::string ColourText(Rgb c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%u, %u, %u)", Red(c), Green(c), Blue(c));
  return text;
}

}  // namespace

std::vector<float> EraStarts(const std::string& dir) {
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
  return eraStarts;
}

std::vector<double> MapDates(const std::vector<float>& eraStarts) {
  std::vector<double> dates = {-7999, -5000, -2000, -1000, -300, 1,    400,  800,  1000, 1200, 1300, 1400, 1500, 1550,
                               1650,  1700,  1800,  1850,  1880, 1900, 1920, 1938, 1945, 1960, 1975, 1991, 1996};
  for (float start : eraStarts) dates.push_back(start);
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  return dates;
}

std::vector<Problem> CheckByPlaying(const std::string& dir, const std::vector<int>& screenHeights,
                                    bool compareEraMaps) {
  std::vector<Problem> problems;
  const std::vector<float> eraStarts = EraStarts(dir);
  const std::vector<double> mapDates = MapDates(eraStarts);
  for (int height : screenHeights) {
    HeadlessAtlas headless(dir, height);
    PlayReport full = headless.Play(kFullScriptStart, 1e9, mapDates);
    const Rgb sea = headless.GetAtlas().state.display.SeaColour;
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
      problems.push_back(
          {FileOfMessage(text), 0,
           "\"" + text + "\" shown " + std::to_string(count) + " time(s) in the full script" + At(height)});
    for (const SuspectFill& f : full.suspectFills)
      problems.push_back({"history1.dat", f.record,
                          "fill paints " + std::to_string(f.painted) + " of the " + std::to_string(f.boxArea) +
                              " pixels of its box: its region's borders may leave a gap" + At(height)});

    for (const ShownMap& map : full.maps) CheckSea(full.baseMap, map, sea, "the full script", height, problems);

    // Every era played to the end of the script: what the full script
    // checks above, and the same political map as the full script's.
    std::set<int> waiting;
    for (std::size_t e = 0; e < eraStarts.size(); ++e) {
      const std::string run = "era " + std::to_string(e + 1);
      std::vector<double> eraDates;
      for (double d : mapDates)
        if (d >= eraStarts[e]) eraDates.push_back(d);
      HeadlessAtlas eraAtlas(dir, height);
      const PlayReport era = eraAtlas.Play(eraStarts[e], 1e9, eraDates);
      for (int record : era.firstTickCaptions)
        if (waiting.insert(record).second)
          problems.push_back(
              {"history1.dat", record, "caption would wait during the first tick of " + run + At(height)});
      for (const std::string& m : era.messages)
        problems.push_back({FileOfMessage(m), 0, "\"" + m + "\" shown in " + run + At(height)});
      std::size_t worst = 0;
      for (const ShownMap& map : era.maps) {
        CheckSea(era.baseMap, map, sea, run, height, problems);
        const ShownMap* same = nullptr;
        for (const ShownMap& f : full.maps)
          if (f.date == map.date) same = &f;
        if (!compareEraMaps || same == nullptr || map.date < -8000) continue;
        const MapDifference d = CompareMaps(era.baseMap, map, same, sea);
        worst = std::max(worst, d.largestPatch);
        if (static_cast<double>(d.largestPatch) > kLargestPatchShare * map.width * map.height)
          problems.push_back({"history1.dat", 0,
                              run + " at " + DateAt(map.date) + " shows " + ColourText(d.shown) +
                                  " where the full script shows " + ColourText(d.expected) + " over " +
                                  std::to_string(d.largestPatch) + " pixels around (" + std::to_string(d.patchX) +
                                  ", " + std::to_string(d.patchY) + ")" + At(height)});
      }
      if (compareEraMaps)
        std::fprintf(stderr, "check: %s at screen height %d: %zu maps compared, largest difference %zu pixels\n",
                     run.c_str(), height, era.maps.size(), worst);
      else
        std::fprintf(stderr, "check: %s at screen height %d: %zu maps checked\n", run.c_str(), height, era.maps.size());
    }
  }
  return problems;
}

}  // namespace temporama::kit
