// The place parsers on arbitrary text. A place that parses is written out
// again and must read back as the same floats.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "kit/Places.h"

using namespace temporama::kit;
using temporama::fuzz::Require;
using temporama::fuzz::SameBits;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = temporama::fuzz::AsText(data, size);
  std::string why;
  if (const auto place = ParsePlace(text, why)) {
    const auto written = FormatPlace(*place);
    Require(written.has_value(), "a parsed place cannot be written");
    std::string why2;
    const auto again = ParsePlace(*written, why2);
    Require(again && SameBits(again->lat, place->lat) && SameBits(again->lonWest, place->lonWest),
            "a written place reads back differently");
  } else {
    Require(!why.empty(), "a place refused without a reason");
  }
  why.clear();
  ParseLabelCell(text, why);
  why.clear();
  if (const auto points = ParsePointList(text, why)) {
    Require(points->size() >= 2, "a point list of fewer than two points");
    if (const auto written = FormatPointList(*points)) {
      std::string why2;
      const auto again = ParsePointList(*written, why2);
      Require(again && again->size() == points->size(), "a written point list reads back differently");
      for (std::size_t i = 0; i < points->size(); ++i)
        Require(SameBits((*again)[i].lat, (*points)[i].lat) && SameBits((*again)[i].lonWest, (*points)[i].lonWest),
                "a written point reads back differently");
    }
  }
  why.clear();
  ParseFillBox(text, why);
  return 0;
}
