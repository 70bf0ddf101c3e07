// The writer's output checked byte by byte against layouts written out by
// hand.
#include <gtest/gtest.h>

#include <cmath>

#include "datafiles/Records.h"
#include "kit/DataSet.h"

namespace temporama::kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Slice(const Bytes& b, std::size_t offset, std::size_t count) {
  return Bytes(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + count));
}

EventEntry Event(float date) {
  EventEntry e;
  e.record.Kind = kKindPlace;
  e.record.EventDate = date;
  e.record.UntilDate = date;
  return e;
}

TEST(EncodeDataSet, EventChainRunsInOrderAndEnds) {
  DataSet data;
  for (float d : {1000.0f, 1001.0f, 1002.0f}) data.events.push_back(Event(d));
  data.events[1].record.NextRecord = 77;  // ignored: the writer chains
  const Bytes events = EncodeDataSet(data).at("history1.dat");
  ASSERT_EQ(events.size(), 3u * 46);
  EXPECT_EQ(Slice(events, 36, 2), (Bytes{0x02, 0x00}));
  EXPECT_EQ(Slice(events, 46 + 36, 2), (Bytes{0x03, 0x00}));
  EXPECT_EQ(Slice(events, 92 + 36, 2), (Bytes{0x2E, 0xFB}));  // -1234

  data.keepChain = true;
  const Bytes kept = EncodeDataSet(data).at("history1.dat");
  EXPECT_EQ(Slice(kept, 46 + 36, 2), (Bytes{77, 0x00}));
}

TEST(EncodeDataSet, EventFieldsScrambledByTheirKeys) {
  DataSet data;
  EventEntry e = Event(1500.0f);
  e.record.IconNo = 2;
  e.record.Category = 1;
  e.record.Colour = 3;
  e.record.Lat = 12.5f;
  e.record.Lon = -3.25f;
  data.events.push_back(e);
  const Bytes b = EncodeDataSet(data).at("history1.dat");
  EXPECT_EQ(Slice(b, 4, 4), (Bytes{0x00, 0x80, 0xBB, 0x44}));   // EventDate 1500, plain
  EXPECT_EQ(Slice(b, 8, 4), (Bytes{0x00, 0xE0, 0xBE, 0x44}));   // 1500 + 2*3 + 3*7 = 1527
  EXPECT_EQ(Slice(b, 16, 4), (Bytes{0x00, 0x00, 0x8C, 0x41}));  // 12.5 + 1*5 = 17.5
  EXPECT_EQ(Slice(b, 20, 4), (Bytes{0x00, 0x00, 0x30, 0x40}));  // -3.25 + 3*2 = 2.75
}

TEST(EncodeDataSet, NamesAndDetailChains) {
  DataSet data;
  EventEntry a = Event(1.0f), b = Event(2.0f), c = Event(3.0f);
  a.title = "blank";
  a.tag = "+";
  a.details = {"one", "", "three"};  // an empty middle line still links on
  c.details = {"only"};
  data.events = {a, b, c};
  const auto files = EncodeDataSet(data);
  const Bytes& names = files.at("history2.dat");
  const Bytes& details = files.at("history3.dat");
  ASSERT_EQ(names.size(), 3u * 52);
  ASSERT_EQ(details.size(), 4u * 82);

  const std::string title(names.begin(), names.begin() + 40);
  EXPECT_EQ(title, "blank" + std::string(35, ' '));
  EXPECT_EQ(std::string(names.begin() + 40, names.begin() + 48), "+       ");
  EXPECT_EQ(Slice(names, 48, 4), (Bytes{0x00, 0x00, 0x80, 0x3F}));        // detail record 1
  EXPECT_EQ(Slice(names, 52 + 48, 4), (Bytes{0x00, 0x00, 0x00, 0x00}));   // none
  EXPECT_EQ(Slice(names, 104 + 48, 4), (Bytes{0x00, 0x00, 0x80, 0x40}));  // detail record 4

  EXPECT_EQ(Slice(details, 78, 4), (Bytes{0x00, 0x00, 0x00, 0x40}));  // 1 -> 2
  EXPECT_EQ(std::string(details.begin() + 82, details.begin() + 160), std::string(78, ' '));
  EXPECT_EQ(Slice(details, 82 + 78, 4), (Bytes{0x00, 0x00, 0x40, 0x40}));   // 2 -> 3
  EXPECT_EQ(Slice(details, 164 + 78, 4), (Bytes{0x00, 0x00, 0x00, 0x00}));  // 3 ends
  EXPECT_EQ(Slice(details, 246 + 78, 4), (Bytes{0x00, 0x00, 0x00, 0x00}));  // 4 ends
}

TEST(EncodeDataSet, CoastCellsWithHeaders) {
  DataSet data;
  data.coastCells[0].push_back({6.0f, 4.0f, 7.5f, 4.5f});
  data.coastCells[0].push_back({7.5f, 4.5f, 8.0f, 4.0f});
  data.coastCells[95].push_back({70.0f, -170.0f, 71.0f, -171.0f});
  const Bytes coast = EncodeDataSet(data).at("history6.dat");
  ASSERT_EQ(coast.size(), (96u + 3) * 16);
  auto floatAt = [&](std::size_t record, std::size_t field) {
    return GetF32(coast.data() + (record - 1) * 16 + field * 4);
  };
  EXPECT_EQ(floatAt(1, 1), 4.0f);  // the next header follows the cell's two segments
  EXPECT_EQ(Slice(coast, 16, 16), (Bytes{0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x80, 0x40,     // 6 + 4, 4
                                         0x00, 0x00, 0xF0, 0x40, 0x00, 0x00, 0x40, 0x41}));  // 7.5, 4.5 + 7.5
  EXPECT_EQ(floatAt(4, 1), 5.0f);     // an empty cell points at the record right after it
  EXPECT_EQ(floatAt(98, 1), 100.0f);  // the last header points past the end
  EXPECT_EQ(floatAt(1, 0), 0.0f);
}

TEST(EncodeDataSet, IconColumnsOfPixelPairs) {
  DataSet data;
  IconPixels icon{};
  icon[0][0] = 0;   // upper pixel of record 0: black
  icon[1][0] = 15;  // lower: white
  icon[2][0] = 14;  // record 1: upper yellow
  icon[3][0] = 0;   //           lower black
  icon[15][1] = 4;  // record 15: column 1, lower pixel of rows 14/15
  data.icons = {IconPixels{}, icon};
  const Bytes b = EncodeDataSet(data).at("winicons.dat");
  ASSERT_EQ(b.size(), 512u);
  EXPECT_EQ(Slice(b, 256, 4), (Bytes{0x0F, 0x00, 0x00, 0x0E}));  // icon 2 starts at byte 256
  EXPECT_EQ(Slice(b, 256 + 30, 2), (Bytes{0x04, 0x00}));
}

TEST(EncodeDataSet, EmptySetGivesNineEmptyFilesButTheCoastHeadersAndASourcesHeader) {
  const auto files = EncodeDataSet(DataSet{});
  ASSERT_EQ(files.size(), 10u);
  for (const auto& [name, bytes] : files) {
    if (name == "sources.tsv")
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "record\tsource\n");
    else
      EXPECT_EQ(bytes.size(), name == "history6.dat" ? 96u * 16 : 0u) << name;
  }
}

TEST(CoastCellOf, CellEdges) {
  struct Case {
    double lat, lonWest;
    int cell;
  };
  const Case cases[] = {
      {-60, -180, 0}, {-42.001, -150.001, 0}, {-42, -150, 13}, {0, 0, 42},         {79.9, 179.9, 95}, {66, 150, 95},
      {90, 200, 95},  {-90, -200, 0},         {80, -180, 84},  {11.99, 29.99, 42}, {12, 30, 55},      {NAN, NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CoastCellOf(c.lat, c.lonWest), c.cell) << c.lat << ", " << c.lonWest;
}

}  // namespace
}  // namespace temporama::kit
