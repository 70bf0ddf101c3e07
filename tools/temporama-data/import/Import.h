#pragma once

namespace temporama::import {

// The `import` verb: derives data/geo/*.tsv from the raw map data.
// Returns the process exit code.
int RunImport(int argc, char** argv);

}  // namespace temporama::import
