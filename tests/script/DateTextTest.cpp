#include <gtest/gtest.h>

#include "script/DateText.h"

namespace temporama {
namespace {

TEST(DateText, TextsAndMonths) {
  const struct {
    double value;
    const char* text;
    const char* month;  // nullptr: not checked
  } cases[] = {
      {1066, "Jan 1066", "Jan"},
      {1066.5, "Jul 1066", "Jul"},
      {1066 + 11.0 / 12, "Dec 1066", "Dec"},
      {1800.99995, "Err 1800", "Err"},
      {999.9, "999 AD", nullptr},
      {0.3, "0 AD", nullptr},
      {-0.3, "0 BC", nullptr},
      {-500, "500 BC", "Dec"},
      {-500.25, "500 BC", "Sep"},
      {-3600000.997, "3600000 BC", "Jan"},
      // A month stored a little low in single precision stays in its month.
      {static_cast<float>(1492 + 9.0 / 12), "Oct 1492", "Oct"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateText(c.value), c.text) << c.value;
    if (c.month) {
      EXPECT_EQ(MonthAbbrev(c.value), c.month) << c.value;
    }
  }
}

}  // namespace
}  // namespace temporama
