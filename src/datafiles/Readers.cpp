#include "datafiles/Readers.h"

#include <cmath>

namespace temporama {

bool ReadEventRecord(const RecordFile& file, std::int64_t n, EventRecord& out, bool scrambled) {
  const bool ok = file.ReadRecord(n, out);
  if (scrambled) UnscrambleEvent(out);
  return ok;
}

std::string ReadNameRecord(const RecordFile& file, std::int64_t n, NameRecord& out) {
  if (!file.ReadRecord(n, out)) {
    out.Title.assign(40, ' ');
    out.Tag.assign(8, ' ');
    out.DetailRecord = 0;
  }
  return TrimRight(out.Title);
}

std::string ReadDetailLine(const RecordFile& file, std::int64_t n, DetailLine& out) {
  if (!file.ReadRecord(n, out)) {
    out.DetailText.assign(78, ' ');
    out.NextDetail = 0;
  }
  return TrimRight(out.DetailText);
}

std::int64_t RecordNumberFromFloat(float value) {
  if (!std::isfinite(value) || value < -1e9f || value > 1e9f) return 0;
  return static_cast<std::int64_t>(std::nearbyint(value));
}

DetailChain ReadDetailChain(const RecordFile& file, std::int64_t first) {
  DetailChain chain;
  std::int64_t r = first;
  for (int i = 0; i < 3 && r >= 1 && r <= file.Count(); ++i) {
    DetailLine line;
    chain.lines[i] = ReadDetailLine(file, r, line);
    chain.count = i + 1;
    const std::int64_t next = RecordNumberFromFloat(line.NextDetail);
    if (next == 0 || next == r) break;
    r = next;
  }
  return chain;
}

}  // namespace temporama
