#pragma once
#include <string>
#include <vector>

#include "kit/DataSet.h"

namespace temporama::kit {

// Reads the nine data files in `dir` back into a data set, with plain
// values chosen so that writing the set again stores the same bytes. A
// missing file reads as empty and broken links end their chain; each such
// finding is appended to `notes` ("FILE: record N: ...").
DataSet LoadDataSet(const std::string& dir, std::vector<std::string>& notes);

// The nine file names, in the order the atlas numbers them.
extern const char* const kDataFileNames[9];

}  // namespace temporama::kit
