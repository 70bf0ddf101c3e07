#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/DataSet.h"

namespace temporama::kit {

// An editor's review of the curated events (those read from events/): what
// a reader would find wanting, none of which stops the data from playing.
struct ReviewFindings {
  struct Pair {
    const EventEntry* first;
    const EventEntry* second;
    int sharedWords;
  };
  std::vector<Pair> likelyRepeats;            // two events that seem to tell one fact
  std::vector<const EventEntry*> thinDetail;  // detail text that adds almost nothing to the title
  std::vector<const EventEntry*> noSource;    // nowhere named to read more
  int curated = 0;                            // events looked at
};

// Words of a text that carry meaning: lower case, letters and digits, at
// least three characters, without the commonest words.
std::vector<std::string> ContentWords(const std::string& text);

// `distinct` holds pairs of titles (UTF-8) that an editor has read and found
// to tell two facts; such a pair is not reported again, in either order.
ReviewFindings ReviewEvents(const DataSet& data, const std::set<std::pair<std::string, std::string>>& distinct = {});

}  // namespace temporama::kit
