#pragma once
#include <map>
#include <string>

#include "kit/DataSet.h"

namespace temporama::kit {

// The text sources of a data set, by path below the source folder
// ("eras.tsv", "events/events.tsv", "icons.txt", "geo/coast.tsv", ...), in
// the forms the source compiler reads. Events go in record order, icons get
// the names icon1, icon2 ..., and joined segments are written as one line.
std::map<std::string, std::string> FormatSources(const DataSet& data);

// Writes them under `dir`; false with a message on failure.
bool WriteSources(const DataSet& data, const std::string& dir, std::string& error);

}  // namespace temporama::kit
