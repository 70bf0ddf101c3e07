#include "kit/Check.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "datafiles/ByteSource.h"
#include "datafiles/Readers.h"
#include "datafiles/Records.h"
#include "kit/SourceCompiler.h"

namespace temporama::kit {

std::string Problem::Text() const {
  if (record > 0) return file + ": record " + std::to_string(record) + ": " + message;
  return file + ": " + message;
}

namespace {

struct FileBytes {
  const char* name;
  int recordLength;
  std::vector<std::uint8_t> bytes;
  bool present = false;
  std::int64_t Count() const { return static_cast<std::int64_t>(bytes.size()) / recordLength; }
  template <class Record>
  Record Get(std::int64_t n) const {  // n from 1 to Count()
    Record r;
    Decode(bytes.data() + (n - 1) * recordLength, r);
    return r;
  }
};

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

class Checker {
 public:
  explicit Checker(const std::string& dir) {
    const char* names[] = {"history1.dat", "history2.dat", "history3.dat", "history4.dat", "history5.dat",
                           "history6.dat", "history7.dat", "history8.dat", "winicons.dat"};
    const int lengths[] = {EventRecord::kLength,    NameRecord::kLength,      DetailLine::kLength,
                           TrackRecord::kLength,    WaterLineRecord::kLength, CoastRecord::kLength,
                           SeaPointRecord::kLength, EraRecord::kLength,       kIconBytes};
    for (int i = 0; i < 9; ++i) {
      FileBytes& f = files_[i];
      f.name = names[i];
      f.recordLength = lengths[i];
      const std::string path = (std::filesystem::path(dir) / names[i]).string();
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) {
        Add(f, 0, "missing");
      } else if (!ReadWholeFile(path, f.bytes)) {
        Add(f, 0, "cannot be read");
      } else {
        f.present = true;
        if (f.bytes.size() % static_cast<std::size_t>(f.recordLength) != 0)
          Add(f, 0,
              std::to_string(f.bytes.size()) + " bytes, not a whole number of " + std::to_string(f.recordLength) +
                  "-byte records");
      }
    }
  }

  std::vector<Problem> Run() {
    CheckEventChain();
    CheckNamesAndDetails();
    CheckIcons();
    CheckBorders();
    CheckCoastCells();
    CheckEras();
    return std::move(problems_);
  }

 private:
  FileBytes& events() { return files_[0]; }
  FileBytes& names() { return files_[1]; }
  FileBytes& details() { return files_[2]; }
  FileBytes& tracks() { return files_[3]; }
  FileBytes& eras() { return files_[7]; }
  FileBytes& icons() { return files_[8]; }

  void Add(const FileBytes& f, std::int64_t record, std::string message) {
    problems_.push_back(Problem{f.name, record, std::move(message)});
  }

  EventRecord Event(std::int64_t n) {
    EventRecord r = events().Get<EventRecord>(n);
    UnscrambleEvent(r);
    return r;
  }

  // The chain from record 1 to the record holding the end mark, as the
  // player follows it: every played record on it, in date order.
  void CheckEventChain() {
    FileBytes& f = events();
    const std::int64_t count = f.Count();
    onChain_.assign(static_cast<std::size_t>(count) + 1, false);
    if (!f.present) return;
    if (count == 0) {
      Add(f, 0, "no events: the chain must start at record 1");
      return;
    }
    if (count >= 9999) Add(f, 0, std::to_string(count) + " records; chain numbers must stay below 9999");
    std::int64_t n = 1;
    float lastDate = -INFINITY;
    std::int64_t lastRecord = 0;
    while (true) {
      onChain_[static_cast<std::size_t>(n)] = true;
      const EventRecord r = Event(n);
      if (std::isnan(r.EventDate)) {
        Add(f, n, "EventDate is not a number");
      } else if (r.EventDate < lastDate) {
        Add(f, n,
            "date " + Num(r.EventDate) + " is before the date " + Num(lastDate) + " of record " +
                std::to_string(lastRecord) + ", which links to it");
      } else {
        lastDate = r.EventDate;
      }
      lastRecord = n;
      const std::int64_t next = r.NextRecord;
      if (next == kChainEnd) break;
      if (next < 1 || next >= 9999) {
        Add(f, n,
            "NextRecord " + std::to_string(next) + " is neither a record number from 1 to 9998 nor the end mark -1234");
        break;
      }
      if (next > count) {
        Add(f, n, "NextRecord " + std::to_string(next) + " is beyond the last record " + std::to_string(count));
        break;
      }
      if (onChain_[static_cast<std::size_t>(next)]) {
        Add(f, n, "NextRecord " + std::to_string(next) + " loops back to a record already on the chain");
        break;
      }
      n = next;
    }
    for (std::int64_t i = 1; i <= count; ++i) {
      if (!onChain_[static_cast<std::size_t>(i)] && Event(i).Kind > 0)
        Add(f, i,
            "kind " + std::to_string(Event(i).Kind) +
                " record is not on the chain from record 1, so it is never played");
    }
  }

  void CheckNamesAndDetails() {
    const std::int64_t eventCount = events().Count(), nameCount = names().Count(), detailCount = details().Count();
    if (events().present && names().present && nameCount < eventCount)
      Add(names(), 0, std::to_string(nameCount) + " records for " + std::to_string(eventCount) + " events");
    std::vector<int> visitedBy(static_cast<std::size_t>(detailCount) + 1, 0);
    for (std::int64_t n = 1; n <= nameCount; ++n) {
      const float first = names().Get<NameRecord>(n).DetailRecord;
      if (std::isnan(first) || first != std::round(first)) {
        Add(names(), n, "DetailRecord " + Num(first) + " is not a whole record number");
        continue;
      }
      std::int64_t r = RecordNumberFromFloat(first);
      std::int64_t from = n;
      const FileBytes* fromFile = &names();
      while (r > 0) {
        if (r > detailCount) {
          Add(*fromFile, from,
              "links to detail record " + std::to_string(r) + ", beyond the last record " +
                  std::to_string(detailCount));
          break;
        }
        if (visitedBy[static_cast<std::size_t>(r)] == n) {
          Add(*fromFile, from, "links back to detail record " + std::to_string(r) + ": the chain loops");
          break;
        }
        visitedBy[static_cast<std::size_t>(r)] = static_cast<int>(n);
        const float next = details().Get<DetailLine>(r).NextDetail;
        if (std::isnan(next) || next != std::round(next) || next < 0) {
          Add(details(), r, "NextDetail " + Num(next) + " is not 0 or a record number");
          break;
        }
        from = r;
        fromFile = &details();
        r = RecordNumberFromFloat(next);
      }
    }
  }

  // Pictures are drawn for played records; 371 asks for none and 77 on a
  // Key line for the Key symbol.
  void CheckIcons() {
    if (!icons().present) return;
    const std::int64_t iconCount = icons().Count();
    for (std::int64_t n = 1; n <= events().Count(); ++n) {
      const EventRecord r = Event(n);
      if (r.Kind <= 0 || r.IconNo == kNoMarkerIcon || (r.Kind == kKindKeyLine && r.IconNo == kKeySymbolIcon)) continue;
      if (r.IconNo < 1 || r.IconNo > iconCount)
        Add(events(), n,
            "IconNo " + std::to_string(r.IconNo) + " is not in the icon file (icons 1 to " + std::to_string(iconCount) +
                ")");
    }
  }

  void CheckBorders() {
    float last = -INFINITY;
    for (std::int64_t n = 1; n <= tracks().Count(); ++n) {
      const TrackRecord t = tracks().Get<TrackRecord>(n);
      if (std::isnan(t.FromDate)) {
        Add(tracks(), n, "from date is not a number");
      } else if (t.FromDate < last) {
        Add(tracks(), n,
            "from date " + Num(t.FromDate) + " is before the from date " + Num(last) + " of the record before");
      } else {
        last = t.FromDate;
      }
    }
  }

  // The 96 cell headers, each naming the record of the next one; the last
  // points one past the end.
  void CheckCoastCells() {
    FileBytes& f = files_[5];
    if (!f.present) return;
    const std::int64_t count = f.Count();
    std::int64_t header = 1;
    for (int cell = 1; cell <= 96; ++cell) {
      if (header > count) {
        Add(f, 0, "ends after " + std::to_string(cell - 1) + " of the 96 cells");
        return;
      }
      const float value = f.Get<CoastRecord>(header).B;
      const std::int64_t next = RecordNumberFromFloat(value);
      if (std::isnan(value) || next <= header || next > count + 1) {
        Add(f, header,
            "header of cell " + std::to_string(cell) + " names record " + Num(value) +
                " as the next header, outside records " + std::to_string(header + 1) + " to " +
                std::to_string(count + 1));
        return;
      }
      header = next;
    }
    if (header != count + 1)
      Add(f, header, "records after the last cell: the last header should point to " + std::to_string(count + 1));
  }

  void CheckEras() {
    if (eras().Count() > kMaxEras)
      Add(eras(), 0, std::to_string(eras().Count()) + " eras; the era list holds " + std::to_string(kMaxEras));
  }

  FileBytes files_[9];
  std::vector<bool> onChain_;
  std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> CheckRecords(const std::string& dir) { return Checker(dir).Run(); }

}  // namespace temporama::kit
