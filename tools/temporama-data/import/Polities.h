#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace temporama::import {

// The reviewed polity table (data/geo/polities.tsv): the display names of
// the border source's polities, corrected, and the periods in which a
// polity is renamed or ended.
class PolityTable {
 public:
  // The longest `name` and `short` the table may hold, in characters.
  static constexpr std::size_t kMaxName = 40, kMaxShort = 18;

  struct Row {
    int line = 0;
    double from = 0, until = 0;  // the period [from, until); open ends are infinite
    bool dated = false;          // from or until given
    std::string name, shortName;
    double carryUntil = 0;  // 0: not carried
  };

  // What the atlas shows for a source polity at a date.
  struct Shown {
    std::string name;    // fill titles and map labels
    std::string key;     // Key lines: the short name, or the name when it has none
    bool known = false;  // the table has the source name
    bool ended = false;  // a row with an empty name holds at the date
    int line = 0;        // the table line of the row that holds at the date, 0 for none
  };

  // Reads the table (a row whose name is longer than kMaxShort must have a
  // short name); throws std::runtime_error with "path:line: reason"
  // messages for a bad column, date or row.
  static PolityTable Read(const std::filesystem::path& path);
  static PolityTable Parse(std::string_view text, const std::string& path);

  bool Knows(const std::string& source) const { return rows_.count(source) != 0; }
  // Whether a row of `source` marks it as one of the great powers of its
  // time (column major: "yes"), which the map names while it stands.
  bool Major(const std::string& source) const { return majors_.count(source) != 0; }
  // The names of `source` at `date`: a dated row that holds at the date,
  // else the row without dates, else the source name itself. Where a dated
  // row ends the polity, the name is that of the row without dates (or the
  // source's), flagged `ended`.
  Shown At(const std::string& source, double date) const;
  // The dates at which a dated row of `source` begins or ends, in order.
  std::vector<double> ChangeDates(const std::string& source) const;
  // The source names whose land later maps leave unclaimed stays theirs
  // until the date (`carry_until`): peoples the source stops drawing while
  // they still held the land.
  std::map<std::string, double> CarriedPolities() const;

 private:
  std::map<std::string, std::vector<Row>> rows_;  // per source name, the undated row first
  std::set<std::string> majors_;
};

}  // namespace temporama::import
