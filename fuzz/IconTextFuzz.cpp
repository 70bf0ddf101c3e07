// The icons.txt parser on arbitrary text; icons that parse cleanly are
// written out and must read back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kit/IconText.h"

using namespace temporama::kit;
using temporama::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  const auto icons = ParseIconText(temporama::fuzz::AsText(data, size), "icons.txt", errors);
  if (!errors.empty()) return 0;
  std::vector<std::string> errors2;
  const auto again = ParseIconText(FormatIconText(icons), "icons.txt", errors2);
  Require(errors2.empty() && again.size() == icons.size(), "written icons do not read back");
  for (std::size_t i = 0; i < icons.size(); ++i)
    Require(again[i].pixels == icons[i].pixels, "written icon pixels read back differently");
  return 0;
}
