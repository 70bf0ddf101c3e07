#include "shell/DataLocation.h"

#include <filesystem>

namespace temporama {

std::string FindDataDirectory() {
  std::error_code ec;
  if (std::filesystem::exists("history1.dat", ec)) return "";
  // Installed beside the program (PREFIX/bin and PREFIX/share/temporama),
  // wherever the prefix is; then where the build meant to install it.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto besides = exe.parent_path().parent_path() / "share" / "temporama";
    if (std::filesystem::exists(besides / "history1.dat", ec)) return besides.string() + "/";
  }
  const std::string installed = TEMPORAMA_INSTALLED_DATA_DIR;
  if (std::filesystem::exists(installed + "/history1.dat", ec)) return installed + "/";
  return "";
}

const char* ProgramVersion() { return TEMPORAMA_VERSION; }

}  // namespace temporama
