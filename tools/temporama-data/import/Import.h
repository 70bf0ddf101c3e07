#pragma once
#include <string>
#include <vector>

namespace temporama::import {

// The `import` verb: derives data/geo/*.tsv from the raw map data.
// Returns the process exit code.
int RunImport(const std::vector<std::string>& args);

}  // namespace temporama::import
