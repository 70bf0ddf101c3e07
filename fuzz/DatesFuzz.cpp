// The date parser on arbitrary text, and the date writer on arbitrary
// floats: every finite file date is written as text that parses back to it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "kit/Dates.h"

using namespace temporama::kit;
using temporama::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto value = ParseDate(temporama::fuzz::AsText(data, size))) {
    const float stored = ToFileDate(*value);
    if (std::isfinite(stored)) {
      const auto again = ParseDate(FormatDate(stored));
      Require(again && temporama::fuzz::SameBits(ToFileDate(*again), stored), "a parsed date does not write back");
    }
  }
  if (size >= 4) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    if (std::isfinite(raw)) {
      const std::string text = FormatDate(raw);
      const auto again = ParseDate(text);
      Require(again.has_value(), "a written date does not parse");
      const float back = ToFileDate(*again);
      // Compared as numbers: -0 and 0 are the same date.
      Require(back == raw, "a written date parses to another value");
    }
  }
  return 0;
}
