#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/RecordLayout.h"

namespace temporama {

// history1.dat: one event of the script. Field names are the file's own.
struct EventRecord {
  static constexpr int kLength = 46;
  std::int16_t Kind = 0;
  std::int16_t Reserved2 = 0;
  float EventDate = 0;
  float UntilDate = 0;  // stored scrambled
  std::int16_t IconNo = 0;
  std::int16_t FillOption = 0;
  float Lat = 0;  // stored scrambled; kind 5: screen row
  float Lon = 0;  // stored scrambled; positive west; kind 5: screen column
  float Lat2 = 0;
  float Lon2 = 0;
  std::int16_t Level = 0;
  std::int16_t Category = 0;
  std::int16_t NextRecord = 0;
  std::int16_t Colour = 0;
  std::int16_t BoxLat = 0;
  std::int16_t BoxLon = 0;
  std::int16_t Reserved44 = 0;
  bool operator==(const EventRecord&) const = default;
};
// What an event record is (Kind): 0 only carries the chain.
constexpr std::int16_t kKindChainOnly = 0, kKindPlace = 1, kKindMove = 2, kKindMove3 = 3, kKindText = 4, kKindLabel = 5,
                       kKindKeyLine = 6;
// What an event is about (Category), each with its display switch; the
// nations are always played and the cities are town markers.
constexpr std::int16_t kCategoryNature = 1, kCategoryEconomics = 2, kCategoryFigures = 3, kCategoryWars = 4,
                       kCategorySocial = 5, kCategoryArts = 6, kCategoryNations = 7, kCategoryReligions = 8,
                       kCategoryCities = 11;
constexpr std::int16_t kChainEnd = -1234;
constexpr std::int16_t kNoMarkerIcon = 371;
constexpr std::int16_t kKeySymbolIcon = 77;
constexpr std::int16_t kUnclippedFill = -999;

// history2.dat: the title of the event with the same record number.
struct NameRecord {
  static constexpr int kLength = 52;
  std::string Title;  // 40 bytes
  std::string Tag;    // 8 bytes
  float DetailRecord = 0;
};

// history3.dat: one line of detail text and the link to the next.
struct DetailLine {
  static constexpr int kLength = 82;
  std::string DetailText;  // 78 bytes
  float NextDetail = 0;
};

// history4.dat: a border segment with its period. Point 1 is stored with
// point 2 added.
struct TrackRecord {
  static constexpr int kLength = 26;
  float FromDate = 0;
  float UntilDate = 0;
  float Lat1 = 0;
  float Lon1 = 0;
  float Lat2 = 0;
  float Lon2 = 0;
  std::int16_t CoastFlag = 0;
};

// history6.dat: a cell header or a coast segment; four floats whose meaning
// depends on the record's place in its cell.
struct CoastRecord {
  static constexpr int kLength = 16;
  float A = 0, B = 0, C = 0, D = 0;
};
constexpr float kCoastEndMarkerLat = -1234.0f;

// history5.dat: a water line, not scrambled.
struct WaterLineRecord {
  static constexpr int kLength = 16;
  float Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
};

// history7.dat: a point inside a sea or lake.
struct SeaPointRecord {
  static constexpr int kLength = 28;
  std::string Name;  // 20 bytes
  float Lat = 0;
  float Lon = 0;
};
// Record 96 of the seed-point file never starts a fill.
constexpr int kUnusedSeaPointRecord = 96;

// history8.dat: one era of the era list.
struct EraRecord {
  static constexpr int kLength = 54;
  std::string EraDate;   // 10 bytes
  std::string EraTitle;  // 40 bytes
  float EraValue = 0;
};

// winicons.dat: 16 x 16 pictures of 4-bit colour numbers, 256 bytes each.
constexpr int kIconBytes = 256;

void Decode(const std::uint8_t* bytes, EventRecord& out);
void Encode(const EventRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, NameRecord& out);
void Encode(const NameRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, DetailLine& out);
void Encode(const DetailLine& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, TrackRecord& out);
void Encode(const TrackRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, CoastRecord& out);
void Encode(const CoastRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, WaterLineRecord& out);
void Encode(const WaterLineRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, SeaPointRecord& out);
void Encode(const SeaPointRecord& in, std::uint8_t* bytes);
void Decode(const std::uint8_t* bytes, EraRecord& out);
void Encode(const EraRecord& in, std::uint8_t* bytes);

// Restoring and applying the scrambled fields of an event record (the keys
// are IconNo, Colour and Category, which are stored plain).
void UnscrambleEvent(EventRecord& record);
void ScrambleEvent(EventRecord& record);
// Point 1 of a track record from its stored sums, and back.
void UnscrambleTrack(TrackRecord& record);
void ScrambleTrack(TrackRecord& record);

// A coast segment from a coast record: latitude 1 = A - B, longitude 2 =
// D - C, each in single precision.
struct CoastSegment {
  float Lat1, Lon1, Lat2, Lon2;
  bool EndMarker() const { return Lat1 == kCoastEndMarkerLat; }
};
CoastSegment DecodeCoastSegment(const CoastRecord& record);
CoastRecord EncodeCoastSegment(const CoastSegment& segment);

// Text with the padding removed: trailing spaces go, leading spaces stay.
std::string TrimRight(std::string_view text);

}  // namespace temporama
