// The Options dialog's number rule on arbitrary text.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "dialogs/Dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double value = temporama::LeadingNumber(temporama::fuzz::AsText(data, size));
  temporama::fuzz::Require(std::isfinite(value), "a number read as not finite");
  return 0;
}
