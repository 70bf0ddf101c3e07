#pragma once
#include <cstdint>
#include <string>

#include "datafiles/RecordFile.h"
#include "datafiles/Records.h"

namespace temporama {

// Reads event record n and, when `scrambled`, restores UntilDate, Lat and
// Lon. A record not in the file reads as all zeros (Kind 0, not played) and
// the result is false.
bool ReadEventRecord(const RecordFile& file, std::int64_t n, EventRecord& out, bool scrambled = true);

// Reads name record n into `out` and returns its title without trailing
// spaces; a record not in the file reads as empty.
std::string ReadNameRecord(const RecordFile& file, std::int64_t n, NameRecord& out);

// Reads detail record n and returns its text without trailing spaces.
std::string ReadDetailLine(const RecordFile& file, std::int64_t n, DetailLine& out);

// A record number held as a float (detail links), rounded to the nearest
// whole number; non-finite or out-of-range values give 0 (no record).
std::int64_t RecordNumberFromFloat(float value);

// Up to `maxLines` lines of the detail chain starting at record `first`;
// lines keep their leading spaces. A link to a record outside the file ends
// the chain, and so does a link that loops back.
struct DetailChain {
  std::string lines[3];
  int count = 0;  // records read, at most 3
};
DetailChain ReadDetailChain(const RecordFile& file, std::int64_t first);

}  // namespace temporama
