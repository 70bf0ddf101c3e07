// The nine data files' record readers on arbitrary bytes. The first byte
// picks the file; the rest is its content. Every record (and one past the
// end) is read, decoded, encoded again and compared with the bytes read.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "datafiles/Readers.h"

using namespace temporama;
using fuzz::Require;

namespace {

// Decoding then encoding gives the record's bytes back, padding included.
template <class Record>
void RoundTrip(const RecordFile& file, std::int64_t n) {
  std::vector<std::uint8_t> bytes(Record::kLength), again(Record::kLength, 0xEE);
  file.Read(n, bytes.data());
  Record record;
  Decode(bytes.data(), record);
  Encode(record, again.data());
  Require(bytes == again, "decode then encode changed the record");
}

RecordFile Open(int length, RecordCountRule rule, const std::uint8_t* data, std::size_t size) {
  RecordFile file("fuzz.dat", length, rule);
  file.OpenFrom(std::make_unique<MemoryByteSource>(std::vector<std::uint8_t>(data, data + size)));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 9;
  ++data;
  --size;
  static constexpr int kLengths[9] = {EventRecord::kLength,    NameRecord::kLength,      DetailLine::kLength,
                                      TrackRecord::kLength,    WaterLineRecord::kLength, CoastRecord::kLength,
                                      SeaPointRecord::kLength, EraRecord::kLength,       kIconBytes};
  // The base-map files count a half-present last record.
  const RecordCountRule rule = (which >= 4 && which <= 6) ? RecordCountRule::RoundNearest : RecordCountRule::RoundDown;
  const RecordFile file = Open(kLengths[which], rule, data, size);
  const std::int64_t count = file.Count();
  Require(count >= 0 && count * kLengths[which] <= static_cast<std::int64_t>(size) + kLengths[which] / 2 + 1,
          "record count beyond the file");

  std::vector<std::uint8_t> raw(static_cast<std::size_t>(kLengths[which]));
  for (std::int64_t n = -1; n <= count + 1; ++n) {
    const bool whole = file.Read(n, raw.data());
    Require(!whole || (n >= 1 && n * kLengths[which] <= static_cast<std::int64_t>(size)),
            "a record not wholly in the file read as whole");
    switch (which) {
      case 0: {
        RoundTrip<EventRecord>(file, n);
        EventRecord plain, stored;
        ReadEventRecord(file, n, plain);
        ReadEventRecord(file, n, stored, false);
        // Scrambling is keyed by fields stored plain, which therefore agree.
        Require(plain.IconNo == stored.IconNo && plain.Colour == stored.Colour && plain.Category == stored.Category &&
                    plain.NextRecord == stored.NextRecord,
                "scrambling changed a plain field");
        break;
      }
      case 1: {
        RoundTrip<NameRecord>(file, n);
        NameRecord name;
        const std::string title = ReadNameRecord(file, n, name);
        Require(title.size() <= 40 && (title.empty() || title.back() != ' '), "title not trimmed");
        RecordNumberFromFloat(name.DetailRecord);
        break;
      }
      case 2: {
        RoundTrip<DetailLine>(file, n);
        DetailLine line;
        ReadDetailLine(file, n, line);
        const DetailChain chain = ReadDetailChain(file, n);
        Require(chain.count >= 0 && chain.count <= 3, "detail chain longer than three lines");
        for (const std::string& text : chain.lines) Require(text.size() <= 78, "detail line too long");
        break;
      }
      case 3: {
        RoundTrip<TrackRecord>(file, n);
        TrackRecord track;
        file.ReadRecord(n, track);
        UnscrambleTrack(track);
        break;
      }
      case 4:
        RoundTrip<WaterLineRecord>(file, n);
        break;
      case 5: {
        RoundTrip<CoastRecord>(file, n);
        CoastRecord coast;
        file.ReadRecord(n, coast);
        DecodeCoastSegment(coast).EndMarker();
        break;
      }
      case 6:
        RoundTrip<SeaPointRecord>(file, n);
        break;
      case 7:
        RoundTrip<EraRecord>(file, n);
        break;
      default:
        break;  // icons: raw bytes, read above
    }
  }
  // Record numbers far outside the file read as zeros, never out of bounds.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1} << 40, INT64_MAX, INT64_MIN}) {
    Require(!file.Read(n, raw.data()), "a record far outside the file read as whole");
    for (const std::uint8_t b : raw) Require(b == 0, "a missing record read as non-zero bytes");
  }
  return 0;
}
