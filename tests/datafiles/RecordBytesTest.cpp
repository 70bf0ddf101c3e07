// Records decoded from bytes written out by hand, so that the readers and
// the toolkit's writer cannot share one mistake about a layout.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "datafiles/ByteSource.h"
#include "datafiles/Readers.h"
#include "datafiles/RecordFile.h"
#include "datafiles/Records.h"

namespace temporama {
namespace {

using Bytes = std::vector<std::uint8_t>;

RecordFile FileOf(Bytes bytes, int recordLength, RecordCountRule rule = RecordCountRule::RoundDown) {
  RecordFile f("memory", recordLength, rule);
  f.OpenFrom(std::make_unique<MemoryByteSource>(std::move(bytes)));
  return f;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(CoastRecordBytes, SegmentStoresSums) {
  // (10, 4, 7.5, 12): latitude 1 = 10 - 4, longitude 2 = 12 - 7.5.
  const Bytes bytes = {0x00, 0x00, 0x20, 0x41,   // 10.0
                       0x00, 0x00, 0x80, 0x40,   // 4.0
                       0x00, 0x00, 0xF0, 0x40,   // 7.5
                       0x00, 0x00, 0x40, 0x41};  // 12.0
  CoastRecord r;
  Decode(bytes.data(), r);
  const CoastSegment s = DecodeCoastSegment(r);
  EXPECT_EQ(s.Lat1, 6.0f);
  EXPECT_EQ(s.Lon1, 4.0f);
  EXPECT_EQ(s.Lat2, 7.5f);
  EXPECT_EQ(s.Lon2, 4.5f);
  EXPECT_FALSE(s.EndMarker());
}

TEST(CoastRecordBytes, EndMarkers) {
  struct Case {
    Bytes first8;
    bool end;
  };
  const Case cases[] = {
      {{0x00, 0x40, 0x9A, 0xC4, 0x00, 0x00, 0x00, 0x00}, true},   // (-1234, 0)
      {{0x00, 0x00, 0x96, 0xC4, 0x00, 0x00, 0x08, 0x42}, true},   // (-1200, 34): -1200 - 34
      {{0x00, 0x00, 0x96, 0xC4, 0x00, 0x00, 0x00, 0x00}, false},  // (-1200, 0)
  };
  for (const Case& c : cases) {
    Bytes bytes = c.first8;
    bytes.resize(16, 0x7F);  // point 2 is anything
    CoastRecord r;
    Decode(bytes.data(), r);
    EXPECT_EQ(DecodeCoastSegment(r).EndMarker(), c.end) << r.A << ", " << r.B;
  }
}

TEST(NameRecordBytes, PaddedTitlesAndTags) {
  struct Case {
    std::string title, tag;  // 40 and 8 bytes as stored
    std::string readTitle, trimmedTag;
  };
  const Case cases[] = {
      {"blank" + std::string(35, ' '), "+" + std::string(7, ' '), "blank", "+"},
      {std::string(40, ' '), " +      ", "", " +"},
      {"  Rome" + std::string(34, ' '), "        ", "  Rome", ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.title.size(), 40u);
    ASSERT_EQ(c.tag.size(), 8u);
    const Bytes bytes = Concat({Text(c.title), Text(c.tag), {0x00, 0x00, 0x40, 0x40}});  // DetailRecord 3.0
    RecordFile f = FileOf(bytes, NameRecord::kLength);
    NameRecord r;
    EXPECT_EQ(ReadNameRecord(f, 1, r), c.readTitle);
    EXPECT_EQ(TrimRight(r.Tag), c.trimmedTag);
    EXPECT_EQ(r.DetailRecord, 3.0f);
  }
}

// One 82-byte detail record: the text padded to 78 bytes and the link.
Bytes DetailBytes(const std::string& text, Bytes link) {
  Bytes b = Text(text);
  b.resize(78, ' ');
  return Concat({b, link});
}

TEST(DetailRecordBytes, ChainShowsAtMostThreeLines) {
  const Bytes two = {0x00, 0x00, 0x00, 0x40}, three = {0x00, 0x00, 0x40, 0x40}, four = {0x00, 0x00, 0x80, 0x40},
              five = {0x00, 0x00, 0xA0, 0x40}, end = {0x00, 0x00, 0x00, 0x00};
  const std::string full(78, 'x');
  RecordFile f = FileOf(Concat({DetailBytes(" first", two), DetailBytes("", three), DetailBytes(full, four),
                                DetailBytes("fourth", five), DetailBytes("fifth", end)}),
                        DetailLine::kLength);
  const DetailChain chain = ReadDetailChain(f, 1);
  ASSERT_EQ(chain.count, 3);
  EXPECT_EQ(chain.lines[0], " first");  // leading space kept
  EXPECT_EQ(chain.lines[1], "");        // an all-space record is an empty line
  EXPECT_EQ(chain.lines[2], full);      // 78 characters kept whole

  EXPECT_EQ(ReadDetailChain(f, 5).count, 1);  // link 0.0 ends the chain
  EXPECT_EQ(ReadDetailChain(f, 0).count, 0);  // DetailRecord 0: no text
}

TEST(DetailRecordBytes, BadLinksEndTheChain) {
  const Bytes nan = {0x00, 0x00, 0xC0, 0x7F}, beyond = {0x00, 0x00, 0x20, 0x41} /* 10.0 */,
              self = {0x00, 0x00, 0x80, 0x3F} /* 1.0 */, negative = {0x00, 0x00, 0x80, 0xBF} /* -1.0 */;
  for (const Bytes& link : {nan, beyond, self, negative}) {
    RecordFile f = FileOf(DetailBytes("only", link), DetailLine::kLength);
    const DetailChain chain = ReadDetailChain(f, 1);
    EXPECT_EQ(chain.count, 1);
    EXPECT_EQ(chain.lines[0], "only");
  }
  EXPECT_EQ(RecordNumberFromFloat(NAN), 0);
  EXPECT_EQ(RecordNumberFromFloat(12.0f), 12);
  EXPECT_EQ(RecordNumberFromFloat(11.6f), 12);
}

// An event record with the three keys and the three scrambled fields set,
// everything else zero.
Bytes EventBytes(Bytes until, Bytes lat, Bytes lon, std::uint8_t icon, std::uint8_t category, std::uint8_t colour) {
  Bytes b(46, 0);
  b[0] = 1;                                                     // Kind 1
  std::memcpy(&b[4], Bytes{0x00, 0x80, 0xBB, 0x44}.data(), 4);  // EventDate 1500.0
  std::memcpy(&b[8], until.data(), 4);
  b[12] = icon;
  std::memcpy(&b[16], lat.data(), 4);
  std::memcpy(&b[20], lon.data(), 4);
  b[34] = category;
  b[36] = 0x2E;  // NextRecord -1234 = 0xFB2E
  b[37] = 0xFB;
  b[38] = colour;
  return b;
}

TEST(EventRecordBytes, ScrambledFieldsRestored) {
  // All keys zero: stored values come back unchanged.
  RecordFile plain = FileOf(EventBytes({0x00, 0x80, 0xBB, 0x44},  // 1500.0
                                       {0x00, 0x00, 0x48, 0x41},  // 12.5
                                       {0x00, 0x00, 0x50, 0xC0},  // -3.25
                                       0, 0, 0),
                            EventRecord::kLength);
  EventRecord r;
  ASSERT_TRUE(ReadEventRecord(plain, 1, r));
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.EventDate, 1500.0f);
  EXPECT_EQ(r.UntilDate, 1500.0f);
  EXPECT_EQ(r.Lat, 12.5f);
  EXPECT_EQ(r.Lon, -3.25f);
  EXPECT_EQ(r.NextRecord, kChainEnd);

  // IconNo 2, Category 1, Colour 3: the stored values carry 2*3 + 3*7,
  // 1*5 and 3*2, which the reader takes off again.
  RecordFile keyed = FileOf(EventBytes({0x00, 0xE0, 0xBE, 0x44},  // 1527.0
                                       {0x00, 0x00, 0x8C, 0x41},  // 17.5
                                       {0x00, 0x00, 0x30, 0x40},  // 2.75
                                       2, 1, 3),
                            EventRecord::kLength);
  ASSERT_TRUE(ReadEventRecord(keyed, 1, r));
  EXPECT_EQ(r.UntilDate, 1500.0f);
  EXPECT_EQ(r.Lat, 12.5f);
  EXPECT_EQ(r.Lon, -3.25f);
  EXPECT_EQ(r.IconNo, 2);
  EXPECT_EQ(r.Category, 1);
  EXPECT_EQ(r.Colour, 3);
}

TEST(TrackRecordBytes, PointOneStoredAsSum) {
  Bytes b = Concat({{0x00, 0x80, 0xBB, 0x44},  // from 1500
                    {0x00, 0x40, 0xBC, 0x44},  // until 1506
                    {0x00, 0x00, 0x20, 0x42},  // 40 = 30 + 10
                    {0x00, 0x00, 0xA0, 0xC0},  // -5 = -8 + 3
                    {0x00, 0x00, 0x20, 0x41},  // lat 2 = 10
                    {0x00, 0x00, 0x40, 0x40},  // lon 2 = 3
                    {0x01, 0x00}});            // coast flag 1
  TrackRecord t;
  Decode(b.data(), t);
  UnscrambleTrack(t);
  EXPECT_EQ(t.Lat1, 30.0f);
  EXPECT_EQ(t.Lon1, -8.0f);
  EXPECT_EQ(t.Lat2, 10.0f);
  EXPECT_EQ(t.Lon2, 3.0f);
  EXPECT_EQ(t.CoastFlag, 1);
}

TEST(RecordFileBytes, CountsAndShortReads) {
  struct Case {
    std::size_t size;
    int length;
    RecordCountRule rule;
    std::int64_t count;
  };
  const Case cases[] = {
      {3 * 54 + 10, 54, RecordCountRule::RoundDown, 3},  // an era file with a partial last record
      {0, 46, RecordCountRule::RoundDown, 0},
      {45, 46, RecordCountRule::RoundDown, 0},
      {16 * 4 + 7, 16, RecordCountRule::RoundNearest, 4},
      {16 * 4 + 9, 16, RecordCountRule::RoundNearest, 5},
      {16 * 4 + 8, 16, RecordCountRule::RoundNearest, 4},  // half: to the even count
      {16 * 5 + 8, 16, RecordCountRule::RoundNearest, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileOf(Bytes(c.size, 0x41), c.length, c.rule).Count(), c.count) << c.size << " bytes";
  }

  // A truncated record reads as false; beyond the end and before the start
  // also give zeros; an empty or unopened file reads as nothing.
  RecordFile truncated = FileOf(Bytes(46 + 20, 0x41), EventRecord::kLength);
  EventRecord r;
  EXPECT_TRUE(ReadEventRecord(truncated, 1, r, false));
  EXPECT_FALSE(ReadEventRecord(truncated, 2, r, false));
  for (std::int64_t n : {3, 0, -1, 9998}) {
    EXPECT_FALSE(ReadEventRecord(truncated, n, r, false)) << n;
    EXPECT_EQ(r.Kind, 0) << n;
  }
  RecordFile empty = FileOf({}, NameRecord::kLength);
  NameRecord name;
  EXPECT_EQ(ReadNameRecord(empty, 1, name), "");
  RecordFile closed("nowhere", 46);
  EXPECT_FALSE(closed.Read(1, std::vector<std::uint8_t>(46).data()));
}

// A data file is read whole when it is opened: what happens to the file on
// disk afterwards (rewritten shorter, removed) changes nothing the reader
// serves, and a file that is gone when opened again is reported as such.
TEST(RecordFileBytes, OpenedFileIsServedFromMemoryWhateverHappensOnDisk) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("temporama-recordfile-" + std::to_string(::getpid()) + ".dat");
  std::vector<std::uint8_t> original(3 * 16);
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(WriteWholeFile(path.string(), original));

  RecordFile file(path.string(), 16);
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(WriteWholeFile(path.string(), Bytes(5, 0xFF)));  // shorter and different
  std::vector<std::uint8_t> record(16);
  EXPECT_EQ(file.Count(), 3);
  ASSERT_TRUE(file.Read(3, record.data()));
  EXPECT_EQ(record, std::vector<std::uint8_t>(original.begin() + 32, original.end()));

  std::filesystem::remove(path);
  ASSERT_TRUE(file.Read(2, record.data()));
  EXPECT_EQ(record[0], 16);
  EXPECT_FALSE(file.Open());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Count(), 0);
}

}  // namespace
}  // namespace temporama
