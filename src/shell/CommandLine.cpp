#include "shell/CommandLine.h"

#include <charconv>

#include "shell/TimeMoves.h"

namespace temporama {

const char* const kCommandLineUsage =
    "usage: temporama [--date DATE | --era N]\n"
    "  --date DATE  start the full script at DATE (1453, 1453-05-29, 500 BC, -500, 3.6m BC)\n"
    "  --era N      start era N of the era list (1 is the first)\n";

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    std::string name = args[i], value;
    const std::size_t equals = name.find('=');
    const bool joined = name.rfind("--", 0) == 0 && equals != std::string::npos;
    if (joined) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto takeValue = [&]() -> bool {
      if (joined) return true;
      if (i + 1 >= args.size()) {
        line.error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--date") {
      if (!takeValue()) break;
      const DateCheck check = CheckScriptDate(value);
      if (check.date)
        line.date = check.date;
      else
        line.error = "--date: " + check.message;
    } else if (name == "--era") {
      if (!takeValue()) break;
      int era = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), era);
      if (ec != std::errc() || end != value.data() + value.size() || era < 1)
        line.error = "--era: \"" + value + "\" is not an era number (1 is the first era of the list)";
      else
        line.era = era;
    } else {
      line.error = "unknown option \"" + args[i] + "\"";
    }
  }
  if (line.error.empty() && line.date && line.era) line.error = "--date and --era cannot be used together";
  return line;
}

}  // namespace temporama
