#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace temporama::kit {

// A column a table may have; a required one must be in the header.
struct TsvColumn {
  std::string_view name;
  bool required = false;
};

// A tab-separated text source: a header row naming the columns, then one
// record per line. Blank lines and lines starting with '#' are skipped.
// Cells are kept exactly as written (texts may start with spaces); a row
// with fewer cells than the header has empty cells at its end.
class TsvTable {
 public:
  struct Row {
    int line = 0;  // 1-based line number in the file
    std::vector<std::string> cells;
    std::size_t written = 0;  // cells the line gave; the rest are empty
  };

  // Reads and checks `path` against the allowed columns. On failure returns
  // nullopt and appends "path:line: reason" messages to `errors`: a text
  // that is not UTF-8 (its first bad line and byte), faults of the header,
  // rows with more cells than the header (the first of them, with a count
  // of the others).
  static std::optional<TsvTable> Read(const std::string& path, const std::vector<TsvColumn>& columns,
                                      std::vector<std::string>& errors);
  // The same from text in memory; `path` only names it in messages.
  static std::optional<TsvTable> Parse(std::string_view text, const std::string& path,
                                       const std::vector<TsvColumn>& columns, std::vector<std::string>& errors);

  const std::string& Path() const { return path_; }
  const std::vector<Row>& Rows() const { return rows_; }
  bool Has(std::string_view column) const { return Index(column) >= 0; }
  // The cell of `column` in `row`, empty when the table lacks the column.
  const std::string& Cell(const Row& row, std::string_view column) const;
  // True when the table has `column` but `row` ended before it.
  bool CutOff(const Row& row, std::string_view column) const;

 private:
  int Index(std::string_view column) const;
  std::string path_;
  std::vector<std::string> header_;
  std::vector<Row> rows_;
};

// The offset of the first byte of `text` that is not part of a well-formed
// UTF-8 character, or npos.
std::size_t FirstNonUtf8Byte(std::string_view text);

// "path:line: message", the form of every source error.
std::string SourceMessage(const std::string& path, int line, const std::string& message);

// Writes a table: a header and the rows, tab-separated, one per line. The
// cells must hold no tab or line break.
std::string FormatTsv(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);

}  // namespace temporama::kit
