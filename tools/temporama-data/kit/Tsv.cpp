#include "kit/Tsv.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace temporama::kit {
namespace {

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::size_t FirstNonUtf8Byte(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    // Overlong two-byte forms and bytes past U+10FFFF are not UTF-8 either.
    if (len == 0 || b0 == 0xC0 || b0 == 0xC1 || b0 > 0xF4 || i + len > text.size()) return i;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    i += len;
  }
  return std::string_view::npos;
}

std::string SourceMessage(const std::string& path, int line, const std::string& message) {
  return path + ":" + std::to_string(line) + ": " + message;
}

std::optional<TsvTable> TsvTable::Read(const std::string& path, const std::vector<TsvColumn>& columns,
                                       std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot open the file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, columns, errors);
}

std::optional<TsvTable> TsvTable::Parse(std::string_view text, const std::string& path,
                                        const std::vector<TsvColumn>& columns, std::vector<std::string>& errors) {
  TsvTable table;
  table.path_ = path;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors add
  const std::size_t errorsBefore = errors.size();
  bool haveHeader = false;
  int lineNo = 0;
  // Faults seen on many lines are told once, at their first line.
  int badTextLines = 0, longRows = 0;
  std::string firstBadText, firstLongRow;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const std::size_t bad = FirstNonUtf8Byte(line); bad != std::string_view::npos) {
      const auto b = static_cast<unsigned char>(line[bad]);
      if (badTextLines++ == 0)
        firstBadText = SourceMessage(path, lineNo,
                                     std::string("not UTF-8: byte 0x") + HexDigit(b >> 4) + HexDigit(b) + " at byte " +
                                         std::to_string(bad + 1) + " of the line (save the file as UTF-8)");
    }
    if (IsBlank(line) || line.front() == '#') continue;
    std::vector<std::string> cells = SplitTabs(line);
    if (!haveHeader) {
      haveHeader = true;
      for (std::string& name : cells) {
        const auto known =
            std::find_if(columns.begin(), columns.end(), [&](const TsvColumn& c) { return c.name == name; });
        if (name.empty()) {
          errors.push_back(SourceMessage(path, lineNo, "a column without a name (a stray tab?)"));
        } else if (known == columns.end()) {
          errors.push_back(SourceMessage(path, lineNo, "unknown column '" + name + "'"));
        } else if (table.Has(name)) {
          errors.push_back(SourceMessage(path, lineNo, "column '" + name + "' appears twice"));
        }
        table.header_.push_back(name);
      }
      for (const TsvColumn& c : columns) {
        if (c.required && !table.Has(c.name))
          errors.push_back(SourceMessage(path, lineNo, "missing column '" + std::string(c.name) + "'"));
      }
      continue;
    }
    if (cells.size() > table.header_.size()) {
      if (longRows++ == 0)
        firstLongRow = SourceMessage(path, lineNo,
                                     std::to_string(cells.size()) + " cells, but the header names only " +
                                         std::to_string(table.header_.size()) + " columns");
      continue;
    }
    const std::size_t written = cells.size();
    cells.resize(table.header_.size());
    table.rows_.push_back(Row{lineNo, std::move(cells), written});
  }
  auto inAll = [](int count, const char* what) {
    return count > 1 ? ", " + std::to_string(count) + " " + what + " in all" : std::string();
  };
  if (badTextLines > 0) errors.push_back(firstBadText + inAll(badTextLines, "lines"));
  if (longRows > 0) errors.push_back(firstLongRow + inAll(longRows, "rows") + ": is a column missing from the header?");
  if (!haveHeader) {
    // An empty table is allowed only when nothing is required of it.
    for (const TsvColumn& c : columns) {
      if (c.required) {
        errors.push_back(path + ": no header row");
        break;
      }
    }
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return table;
}

int TsvTable::Index(std::string_view column) const {
  const auto it = std::find(header_.begin(), header_.end(), column);
  return it == header_.end() ? -1 : static_cast<int>(it - header_.begin());
}

bool TsvTable::CutOff(const Row& row, std::string_view column) const {
  const int i = Index(column);
  return i >= 0 && static_cast<std::size_t>(i) >= row.written;
}

const std::string& TsvTable::Cell(const Row& row, std::string_view column) const {
  static const std::string kEmpty;
  const int i = Index(column);
  return i < 0 ? kEmpty : row.cells[static_cast<std::size_t>(i)];
}

std::string FormatTsv(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  auto line = [&out](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) out += '\t';
      out += cells[i];
    }
    out += '\n';
  };
  line(header);
  for (const auto& r : rows) line(r);
  return out;
}

}  // namespace temporama::kit
