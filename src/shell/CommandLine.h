#pragma once
#include <optional>
#include <string>
#include <vector>

namespace temporama {

// What the program's command line asks for: a run of the full script from a
// date (--date DATE) or of an era of the era list (--era N), or the usage.
struct CommandLine {
  std::optional<double> date;
  std::optional<int> era;
  bool help = false;
  std::string error;  // set when the line cannot be followed: exit status 2
};

// The arguments after the program's name (the window system's own taken
// out already).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kCommandLineUsage;

}  // namespace temporama
