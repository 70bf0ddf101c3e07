#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kit/DataSet.h"

namespace temporama::kit {

// One picture of icons.txt: its number (from 1), name and pixels.
struct NamedIcon {
  std::string name;
  IconPixels pixels{};
};

// Parses icons.txt: blocks of a header "icon N name" and 16 rows of 16
// hexadecimal colour digits ('.' is black), numbered from 1 without gaps.
// Appends "path:line: reason" to `errors` for each fault.
std::vector<NamedIcon> ParseIconText(std::string_view text, const std::string& path, std::vector<std::string>& errors);

// The text form of a set of icons, readable by ParseIconText.
std::string FormatIconText(const std::vector<NamedIcon>& icons);

}  // namespace temporama::kit
