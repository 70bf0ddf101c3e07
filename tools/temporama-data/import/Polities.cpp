/*
 * Turns the polity table's text into per-source rows, then answers what name the atlas shows for a
 * source at a date. Parse has kit::TsvTable check the columns, reads each row's dates through
 * ReadDates and checks each row on its own. Every row error is gathered, and one exception
 * carrying all of them is thrown at the end. Each source's rows keep the undated row first, then
 * dated rows in file order. At, ChangeDates and CarriedPolities only read those rows.
 */
#include "import/Polities.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "import/TsvOut.h"
#include "kit/Dates.h"
#include "kit/Tsv.h"

namespace temporama::import {
namespace {

std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  // The first message gets no leading newline, so the messages end up one per line.
  for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
  return all;
}

// Reads a row's period (open ends infinite) and carry date into `row`;
// false, with the reasons told to `fail`, when one cannot be read or the
// carry date stands on a dated row.
bool ReadDates(const std::string& from, const std::string& until, const std::string& carry, PolityTable::Row& row,
               const std::function<void(const std::string&)>& fail) {
  constexpr double kOpen = std::numeric_limits<double>::infinity();
  // A row with only `until` runs from minus infinity, so it covers all earlier dates.
  row.dated = !from.empty() || !until.empty();
  row.from = -kOpen;
  row.until = kOpen;
  bool read = true;
  // Both cells are tried before returning, so a bad `from` and a bad `until` are each reported.
  for (auto [cell, value, column] : {std::tuple{&from, &row.from, "from"}, std::tuple{&until, &row.until, "until"}}) {
    if (cell->empty()) continue;
    if (const std::optional<double> d = kit::ParseDate(*cell)) {
      *value = *d;
    } else {
      fail(std::string("bad ") + column + " date '" + *cell + "'");
      read = false;
    }
  }
  if (!carry.empty()) {
    const std::optional<double> d = kit::ParseDate(carry);
    // A carry date on a dated row is refused before its own date is read.
    if (row.dated) {
      fail("carry_until belongs on the row without dates");
      return false;
    }
    if (!d) {
      fail("bad carry_until date '" + carry + "'");
      return false;
    }
    row.carryUntil = *d;
  }
  return read;
}

}  // namespace

PolityTable PolityTable::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot read the polity table");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string());
}

PolityTable PolityTable::Parse(std::string_view text, const std::string& path) {
  std::vector<std::string> errors;
  const std::optional<kit::TsvTable> tsv = kit::TsvTable::Parse(text, path,
                                                                {{"source_name", true},
                                                                 {"from", true},
                                                                 {"until", true},
                                                                 {"name", true},
                                                                 {"short", true},
                                                                 {"carry_until"},
                                                                 {"note"},
                                                                 {"reference"},
                                                                 {"major"}},
                                                                errors);
  // A column error stops here, since no row could be read without the columns.
  if (!tsv) throw std::runtime_error(Joined(errors));
  PolityTable table;
  for (const kit::TsvTable::Row& r : tsv->Rows()) {
    // Recording a reason does not skip the row; only the `continue` statements after a failure do.
    auto fail = [&](const std::string& why) { errors.push_back(kit::SourceMessage(path, r.line, why)); };
    Row row;
    row.line = r.line;
    const std::string& source = tsv->Cell(r, "source_name");
    const std::string& from = tsv->Cell(r, "from");
    const std::string& until = tsv->Cell(r, "until");
    row.name = tsv->Cell(r, "name");
    row.shortName = tsv->Cell(r, "short");
    if (source.empty()) {
      fail("no source_name");
      continue;
    }
    // The major flag is stored before the dates are checked, so a row with bad dates still marks
    // its source.
    if (const std::string& major = tsv->Cell(r, "major"); major == "yes")
      table.majors_.insert(source);
    else if (!major.empty())
      fail("major is 'yes' or empty, not '" + major + "'");
    if (!ReadDates(from, until, tsv->Cell(r, "carry_until"), row, fail)) continue;
    // This check also rejects empty periods; for example, from 1800 and until 1800 fails.
    if (row.from >= row.until) {
      fail("from " + from + " is not before until " + until);
      continue;
    }
    if (!row.dated && row.name.empty()) {
      fail("a row without dates needs a name");
      continue;
    }
    // A name that is too long does not skip the row, but the errors still throw at the end.
    if (Characters(row.name) > kMaxName)
      fail("name longer than " + std::to_string(kMaxName) + " characters: '" + row.name + "'");
    if (Characters(row.shortName) > kMaxShort)
      fail("short name longer than " + std::to_string(kMaxShort) + " characters: '" + row.shortName + "'");
    else if (row.shortName.empty() && Characters(row.name) > kMaxShort)
      fail("'" + row.name + "' is longer than " + std::to_string(kMaxShort) +
           " characters: it needs a short name for the Key");
    // Every entry made here gets a row before the loop moves on, so front() on a stored entry
    // never reads an empty vector.
    std::vector<Row>& rows = table.rows_[source];
    if (!row.dated) {
      if (!rows.empty() && !rows.front().dated) {
        fail("a second row without dates for '" + source + "' (the first is line " + std::to_string(rows.front().line) +
             ")");
        continue;
      }
      // The undated row goes in front so that At and CarriedPolities find it with front().
      rows.insert(rows.begin(), row);
      continue;
    }
    // Periods are half-open, so 1800–1850 and 1850–1900 do not overlap.
    for (const Row& other : rows)
      if (other.dated && row.from < other.until && other.from < row.until)
        fail("the period overlaps that of line " + std::to_string(other.line) + " for '" + source + "'");
    rows.push_back(row);
  }
  if (!errors.empty()) throw std::runtime_error(Joined(errors));
  return table;
}

PolityTable::Shown PolityTable::At(const std::string& source, double date) const {
  Shown shown;
  shown.name = source;
  const auto it = rows_.find(source);
  if (it == rows_.end()) {
    shown.key = source;
    return shown;
  }
  shown.known = true;
  // front() is dated when the source has no undated row.
  const Row* undated = !it->second.front().dated ? &it->second.front() : nullptr;
  const Row* holds = undated;
  // When more than one dated row holds the date, the last one in file order wins.
  for (const Row& r : it->second)
    if (r.dated && r.from <= date && date < r.until) holds = &r;
  if (holds != nullptr) shown.line = holds->line;
  // A row with an empty name still reports its line, while the names fall back to the undated row,
  // or to the source itself.
  if (holds != nullptr && holds->name.empty()) {
    shown.ended = true;
    holds = undated;
  }
  if (holds != nullptr) shown.name = holds->name;
  // For example, name "Kingdom of X" with short "X" gives the key "X"; with no short name, the key
  // is the full name.
  shown.key = holds != nullptr && !holds->shortName.empty() ? holds->shortName : shown.name;
  return shown;
}

std::vector<double> PolityTable::ChangeDates(const std::string& source) const {
  std::set<double> dates;
  if (const auto it = rows_.find(source); it != rows_.end())
    for (const Row& r : it->second)
      for (double d : {r.from, r.until})
        if (r.dated && std::isfinite(d)) dates.insert(d);
  return {dates.begin(), dates.end()};
}

std::map<std::string, double> PolityTable::CarriedPolities() const {
  std::map<std::string, double> carried;
  for (const auto& [source, rows] : rows_)
    if (!rows.front().dated && rows.front().carryUntil != 0) carried[source] = rows.front().carryUntil;
  return carried;
}

}  // namespace temporama::import
