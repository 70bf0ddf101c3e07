#pragma once
#include <string>

namespace temporama {

// The folder the atlas reads its data files from, ending in '/' or empty
// for the working directory: the working directory when it holds
// history1.dat, else the data directory installed with the program, else
// the working directory again (start-up then reports the missing file).
std::string FindDataDirectory();

// The program's version text.
const char* ProgramVersion();

}  // namespace temporama
