#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace temporama::kit {

// One finding of a data check: the file, the record (0 when the problem is
// the file as a whole) and what is wrong.
struct Problem {
  std::string file;
  std::int64_t record = 0;
  std::string message;
  std::string Text() const;  // "FILE: record N: message" or "FILE: message"
};

// Record-level checks of the data files in `dir`: record sizes, the event
// chain, name and detail links, icon numbers, border order, the coast
// file's cell headers and the era count. Other checks (a headless play)
// append to the same list.
std::vector<Problem> CheckRecords(const std::string& dir);

}  // namespace temporama::kit
