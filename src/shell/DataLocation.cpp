#include "shell/DataLocation.h"

#include <filesystem>

namespace temporama {

std::string FindDataDirectory() {
  std::error_code ec;
  if (std::filesystem::exists("history1.dat", ec)) return "";
  const std::string installed = TEMPORAMA_INSTALLED_DATA_DIR;
  if (std::filesystem::exists(installed + "/history1.dat", ec)) return installed + "/";
  return "";
}

const char* ProgramVersion() { return TEMPORAMA_VERSION; }

}  // namespace temporama
