#include "kit/IconText.h"

#include <charconv>
#include <set>

#include "kit/Tsv.h"

namespace temporama::kit {
namespace {

int HexDigit(char c) {
  if (c == '.') return 0;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::vector<NamedIcon> ParseIconText(std::string_view text, const std::string& path, std::vector<std::string>& errors) {
  std::vector<NamedIcon> icons;
  std::set<std::string, std::less<>> names;
  int row = 16;  // rows of the current block read so far; 16: expecting a header
  int lineNo = 0;
  std::size_t pos = 0;
  int headerLine = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (row == 16) {
      if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
      const auto words = Words(line);
      int number = 0;
      bool ok = words.size() == 3 && words[0] == "icon";
      if (ok) {
        const auto [p, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), number);
        ok = ec == std::errc() && p == words[1].data() + words[1].size();
      }
      if (!ok) {
        errors.push_back(SourceMessage(path, lineNo, "expected a header 'icon N name'"));
        return icons;
      }
      if (number != static_cast<int>(icons.size()) + 1) {
        errors.push_back(SourceMessage(path, lineNo,
                                       "icon " + std::to_string(number) + " should be icon " +
                                           std::to_string(icons.size() + 1) + " (numbers run from 1 without gaps)"));
      }
      const std::string_view name = words[2];
      if (name == "none" || name == "symbol" || (name[0] >= '0' && name[0] <= '9') || name[0] == '-')
        errors.push_back(SourceMessage(
            path, lineNo,
            "icon name '" + std::string(name) + "' would read as a number or a keyword of the icon column"));
      if (!names.insert(std::string(words[2])).second)
        errors.push_back(SourceMessage(path, lineNo, "icon name '" + std::string(words[2]) + "' is used twice"));
      icons.push_back(NamedIcon{std::string(words[2]), {}});
      row = 0;
      headerLine = lineNo;
      continue;
    }
    bool ok = line.size() == 16;
    for (std::size_t x = 0; ok && x < 16; ++x) {
      const int colour = HexDigit(line[x]);
      ok = colour >= 0;
      if (ok) icons.back().pixels[static_cast<std::size_t>(row)][x] = static_cast<std::uint8_t>(colour);
    }
    if (!ok) {
      errors.push_back(SourceMessage(path, lineNo,
                                     "row " + std::to_string(row + 1) + " of icon '" + icons.back().name +
                                         "' is not 16 characters 0-9, A-F or '.'"));
      return icons;
    }
    ++row;
  }
  if (row != 16)
    errors.push_back(SourceMessage(path, headerLine, "icon '" + icons.back().name + "' has fewer than 16 rows"));
  return icons;
}

std::string FormatIconText(const std::vector<NamedIcon>& icons) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (i) out += '\n';
    out += "icon " + std::to_string(i + 1) + " " + icons[i].name + "\n";
    for (const auto& row : icons[i].pixels) {
      for (std::uint8_t c : row) out += kDigits[c & 15];
      out += '\n';
    }
  }
  return out;
}

}  // namespace temporama::kit
