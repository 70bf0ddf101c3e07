// Record checks on small data sets made with the writer, then broken.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "kit/Check.h"
#include "support/TestAtlas.h"

namespace temporama::kit {
namespace {

// The until date equals the date, and no marker icon is set, so only the tests that assign an icon
// check one.
EventEntry Event(float date, std::int16_t kind = 1) {
  EventEntry e;
  e.record.Kind = kind;
  e.record.EventDate = date;
  e.record.UntilDate = date;
  e.record.IconNo = kNoMarkerIcon;
  e.title = "Event";
  return e;
}

// A set built to pass every check. Its dates never decrease along the rows, one icon makes IconNo
// 1 valid, and 22 eras fill the era list exactly. The two tracks share the from date 1000, so they
// are in order.
DataSet GoodSet() {
  DataSet d;
  d.events = {Event(1000), Event(1000, 0), Event(1066), Event(1500, 6)};
  d.events[2].record.IconNo = 1;
  d.events[2].details = {"a", "b"};
  d.events[3].record.IconNo = kKeySymbolIcon;  // the Key symbol, not an icon
  d.icons.resize(1);
  d.eras.resize(22);
  d.tracks = {TrackRecord{1000, 1100, 1, 1, 2, 2, 0}, TrackRecord{1000, 1200, 1, 1, 2, 2, 1}};
  return d;
}

// Encodes the set to per-file bytes, and lets `edit` alter those raw bytes to make faults the
// writer would not produce. It then writes the files to a fresh folder and returns CheckRecords'
// texts in the order reported.
std::vector<std::string> Problems(
    const DataSet& d, std::function<void(std::map<std::string, std::vector<std::uint8_t>>&)> edit = nullptr) {
  test::TempDir dir;
  auto files = EncodeDataSet(d);
  if (edit) edit(files);
  for (const auto& [name, bytes] : files)
    std::ofstream(dir.Path() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> texts;
  for (const Problem& p : CheckRecords(dir.Path())) texts.push_back(p.Text());
  return texts;
}

// An empty expected vector means no problem at all may be reported.
TEST(CheckRecords, GoodSetPasses) { EXPECT_EQ(Problems(GoodSet()), std::vector<std::string>{}); }

TEST(CheckRecords, EventChainFaults) {
  struct Case {
    const char* what;
    std::function<void(DataSet&)> change;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a date out of order",
       [](DataSet& d) { d.events[2].record.EventDate = 999; },
       {"history1.dat: record 3: date 999 is before the date 1000 of record 2, which links to it"}},
      {"a link that skips a played record",
       [](DataSet& d) {
         // With keepChain set, the links given below are the ones checked. Record 1 links to 2,
         // record 2 to 4, and record 4 ends the chain, so record 3 is skipped.
         d.keepChain = true;
         d.events[0].record.NextRecord = 2;
         d.events[1].record.NextRecord = 4;
         d.events[3].record.NextRecord = kChainEnd;
       },
       {"history1.dat: record 3: kind 1 record is not on the chain from record 1, so it is never played"}},
      {"a loop",
       [](DataSet& d) {
         d.keepChain = true;
         // The chain runs 1 to 2 to 3 and back to 2, and record 4 is never reached.
         d.events[0].record.NextRecord = 2;
         d.events[1].record.NextRecord = 3;
         d.events[2].record.NextRecord = 2;
         d.events[3].record.NextRecord = kChainEnd;
       },
       {"history1.dat: record 3: NextRecord 2 loops back to a record already on the chain",
        "history1.dat: record 4: kind 6 record is not on the chain from record 1, so it is never played"}},
      {"a link beyond the file",
       [](DataSet& d) {
         d.keepChain = true;
         // With 4 records, the final link to 5 points past the file.
         d.events[0].record.NextRecord = 2;
         d.events[1].record.NextRecord = 3;
         d.events[2].record.NextRecord = 4;
         d.events[3].record.NextRecord = 5;
       },
       {"history1.dat: record 4: NextRecord 5 is beyond the last record 4"}},
      {"no end mark",
       [](DataSet& d) {
         d.keepChain = true;
         // Record 1's link ends the chain at once. Record 2, of kind 0, is unreached as well, yet
         // the expected list names only the kind 1 and kind 6 records.
         d.events[0].record.NextRecord = 0;
       },
       {"history1.dat: record 1: NextRecord 0 is neither a record number from 1 to 9998 nor the end mark -1234",
        "history1.dat: record 3: kind 1 record is not on the chain from record 1, so it is never played",
        "history1.dat: record 4: kind 6 record is not on the chain from record 1, so it is never played"}},
      {"an icon past the icon file",
       [](DataSet& d) { d.events[2].record.IconNo = 2; },
       {"history1.dat: record 3: IconNo 2 is not in the icon file (icons 1 to 1)"}},
      {"the Key symbol off a Key line",
       [](DataSet& d) { d.events[0].record.IconNo = kKeySymbolIcon; },
       {"history1.dat: record 1: IconNo 77 is not in the icon file (icons 1 to 1)"}},
      {"borders out of order",
       [](DataSet& d) { d.tracks[1].FromDate = 999; },
       {"history4.dat: record 2: from date 999 is before the from date 1000 of the record before"}},
      {"too many eras", [](DataSet& d) { d.eras.resize(23); }, {"history8.dat: 23 eras; the era list holds 22"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh GoodSet, so changes never carry over between cases.
    DataSet d = GoodSet();
    c.change(d);
    EXPECT_EQ(Problems(d), c.problems) << c.what;
  }
}

// Overwrites four bytes at a byte offset of the encoded file with a float.
void PutFloat(std::vector<std::uint8_t>& bytes, std::size_t offset, float v) { PutF32(bytes.data() + offset, v); }

TEST(CheckRecords, FileAndLinkFaults) {
  struct Case {
    const char* what;
    std::function<void(std::map<std::string, std::vector<std::uint8_t>>&)> edit;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"a truncated name file",
       [](auto& f) { f["history2.dat"].resize(52 * 3 + 10); },
       {"history2.dat: 166 bytes, not a whole number of 52-byte records", "history2.dat: 3 records for 4 events"}},
      {"a missing icon file", [](auto& f) { f.erase("winicons.dat"); }, {"winicons.dat: missing"}},
      {"a detail link beyond the file",
       [](auto& f) { PutFloat(f["history3.dat"], 78, 9.0f); },
       {"history3.dat: record 1: links to detail record 9, beyond the last record 2"}},
      {"a detail chain that loops",
       [](auto& f) { PutFloat(f["history3.dat"], 82 + 78, 1.0f); },
       {"history3.dat: record 2: links back to detail record 1: the chain loops"}},
      {"a NaN link",
       [](auto& f) { PutFloat(f["history2.dat"], 48, NAN); },
       {"history2.dat: record 1: DetailRecord nan is not a whole record number"}},
      {"a NaN date",
       [](auto& f) { PutFloat(f["history1.dat"], 46 + 4, NAN); },
       {"history1.dat: record 2: EventDate is not a number"}},
      {"a coast cell header pointing back",
       [](auto& f) { PutFloat(f["history6.dat"], 16 * 2 + 4, 2.0f); },
       {"history6.dat: record 3: header of cell 3 names record 2 as the next header, outside records 4 to 97"}},
      {"a coast file cut short",
       [](auto& f) { f["history6.dat"].resize(16 * 50); },
       {"history6.dat: ends after 50 of the 96 cells"}},
      {"an empty event file",
       [](auto& f) {
         // Both files are emptied together, and the expected list holds only the problem of the
         // missing chain start.
         f["history1.dat"].clear();
         f["history2.dat"].clear();
       },
       {"history1.dat: no events: the chain must start at record 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Problems(GoodSet(), c.edit), c.problems) << c.what;
}

}  // namespace
}  // namespace temporama::kit
