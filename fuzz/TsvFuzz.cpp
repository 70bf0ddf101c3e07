// The tab-separated table reader on arbitrary text, against the column sets
// of the text sources.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kit/Tsv.h"

using namespace temporama::kit;
using temporama::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The column sets of events, borders, coast and water lines, seas, regions
  // and eras, and one that allows no column.
  static const std::vector<TsvColumn> kSets[] = {
      {{"date", true},
       {"until"},
       {"kind", true},
       {"category"},
       {"level"},
       {"title", true},
       {"place"},
       {"to"},
       {"icon"},
       {"text1"},
       {"text2"},
       {"text3"}},
      {{"from", true}, {"until", true}, {"coast"}, {"points", true}},
      {{"name"}, {"points", true}},
      {{"name", true}, {"place", true}},
      {{"date", true}, {"until"}, {"kind"}, {"level"}, {"title"}, {"place"}, {"box"}, {"colour"}, {"fill"}, {"text1"}},
      {{"start", true}, {"date_text"}, {"title", true}},
      {},
  };
  const auto& columns = kSets[data[0] % 7];
  std::vector<std::string> errors;
  const auto table = TsvTable::Parse(temporama::fuzz::AsText(data + 1, size - 1), "fuzz.tsv", columns, errors);
  if (!table) {
    Require(!errors.empty(), "a table refused without a message");
    return 0;
  }
  int lastLine = 0;
  for (const auto& row : table->Rows()) {
    Require(row.line > lastLine, "row line numbers not increasing");
    lastLine = row.line;
    for (const auto& column : columns) {
      const std::string& cell = table->Cell(row, column.name);
      Require(cell.find('\t') == std::string::npos && cell.find('\n') == std::string::npos,
              "a cell holds a tab or line break");
    }
    table->Cell(row, "no such column");
  }
  return 0;
}
