#include "datafiles/EventSources.h"

#include <charconv>
#include <regex>

#include "datafiles/ByteSource.h"

namespace temporama {

void EventSources::Parse(const std::vector<std::uint8_t>& bytes) {
  byRecord_.clear();
  skipped_ = 0;
  const std::string text(bytes.begin(), bytes.end());
  std::size_t at = 0;
  bool header = true;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      if (line.rfind("record\t", 0) == 0) continue;
    }
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    int record = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + (tab == std::string::npos ? 0 : tab), record);
    if (tab == std::string::npos || ec != std::errc() || ptr != line.data() + tab || record < 1 ||
        tab + 1 >= line.size()) {
      ++skipped_;
      continue;
    }
    byRecord_[record] = line.substr(tab + 1);
  }
}

bool EventSources::Load(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    byRecord_.clear();
    skipped_ = 0;
    return false;
  }
  Parse(bytes);
  return true;
}

const std::string* EventSources::Find(int record) const {
  const auto it = byRecord_.find(record);
  return it == byRecord_.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t> EventSources::Format(const std::vector<std::string>& sources) {
  std::string out = "record\tsource\n";
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (!sources[i].empty()) out += std::to_string(i + 1) + "\t" + sources[i] + "\n";
  return {out.begin(), out.end()};
}

bool IsBookReference(const std::string& source) {
  static const std::regex page(R"(, pp?\. ?[0-9ivxlcdm])", std::regex::icase);
  return std::regex_search(source, page);
}

std::string ArticleUrl(const std::string& source) {
  if (source.empty() || IsBookReference(source)) return "";
  static const char* hex = "0123456789ABCDEF";
  std::string url = "https://en.wikipedia.org/wiki/";
  for (const unsigned char c : source) {
    if (c == ' ') {
      url += '_';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || c == '(' || c == ')' || c == ',') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

}  // namespace temporama
