#include "datafiles/Records.h"

#include "datafiles/Scrambling.h"

namespace temporama {
namespace {

constexpr Field<EventRecord> kEventFields[] = {
    {"Kind", 0, 2, &EventRecord::Kind},
    {"Reserved2", 2, 2, &EventRecord::Reserved2},
    {"EventDate", 4, 4, &EventRecord::EventDate},
    {"UntilDate", 8, 4, &EventRecord::UntilDate},
    {"IconNo", 12, 2, &EventRecord::IconNo},
    {"FillOption", 14, 2, &EventRecord::FillOption},
    {"Lat", 16, 4, &EventRecord::Lat},
    {"Lon", 20, 4, &EventRecord::Lon},
    {"Lat2", 24, 4, &EventRecord::Lat2},
    {"Lon2", 28, 4, &EventRecord::Lon2},
    {"Level", 32, 2, &EventRecord::Level},
    {"Category", 34, 2, &EventRecord::Category},
    {"NextRecord", 36, 2, &EventRecord::NextRecord},
    {"Colour", 38, 2, &EventRecord::Colour},
    {"BoxLat", 40, 2, &EventRecord::BoxLat},
    {"BoxLon", 42, 2, &EventRecord::BoxLon},
    {"Reserved44", 44, 2, &EventRecord::Reserved44},
};
constexpr Field<NameRecord> kNameFields[] = {
    {"Title", 0, 40, &NameRecord::Title},
    {"Tag", 40, 8, &NameRecord::Tag},
    {"DetailRecord", 48, 4, &NameRecord::DetailRecord},
};
constexpr Field<DetailLine> kDetailFields[] = {
    {"DetailText", 0, 78, &DetailLine::DetailText},
    {"NextDetail", 78, 4, &DetailLine::NextDetail},
};
constexpr Field<TrackRecord> kTrackFields[] = {
    {"FromDate", 0, 4, &TrackRecord::FromDate},
    {"UntilDate", 4, 4, &TrackRecord::UntilDate},
    {"Lat1", 8, 4, &TrackRecord::Lat1},
    {"Lon1", 12, 4, &TrackRecord::Lon1},
    {"Lat2", 16, 4, &TrackRecord::Lat2},
    {"Lon2", 20, 4, &TrackRecord::Lon2},
    {"CoastFlag", 24, 2, &TrackRecord::CoastFlag},
};
constexpr Field<CoastRecord> kCoastFields[] = {
    {"A", 0, 4, &CoastRecord::A},
    {"B", 4, 4, &CoastRecord::B},
    {"C", 8, 4, &CoastRecord::C},
    {"D", 12, 4, &CoastRecord::D},
};
constexpr Field<WaterLineRecord> kWaterLineFields[] = {
    {"Lat1", 0, 4, &WaterLineRecord::Lat1},
    {"Lon1", 4, 4, &WaterLineRecord::Lon1},
    {"Lat2", 8, 4, &WaterLineRecord::Lat2},
    {"Lon2", 12, 4, &WaterLineRecord::Lon2},
};
constexpr Field<SeaPointRecord> kSeaPointFields[] = {
    {"Name", 0, 20, &SeaPointRecord::Name},
    {"Lat", 20, 4, &SeaPointRecord::Lat},
    {"Lon", 24, 4, &SeaPointRecord::Lon},
};
constexpr Field<EraRecord> kEraFields[] = {
    {"EraDate", 0, 10, &EraRecord::EraDate},
    {"EraTitle", 10, 40, &EraRecord::EraTitle},
    {"EraValue", 50, 4, &EraRecord::EraValue},
};

static_assert(FieldsCoverRecord(kEventFields, EventRecord::kLength));
static_assert(FieldsCoverRecord(kNameFields, NameRecord::kLength));
static_assert(FieldsCoverRecord(kDetailFields, DetailLine::kLength));
static_assert(FieldsCoverRecord(kTrackFields, TrackRecord::kLength));
static_assert(FieldsCoverRecord(kCoastFields, CoastRecord::kLength));
static_assert(FieldsCoverRecord(kWaterLineFields, WaterLineRecord::kLength));
static_assert(FieldsCoverRecord(kSeaPointFields, SeaPointRecord::kLength));
static_assert(FieldsCoverRecord(kEraFields, EraRecord::kLength));

}  // namespace

void Decode(const std::uint8_t* b, EventRecord& r) { DecodeFields(kEventFields, b, r); }
void Encode(const EventRecord& r, std::uint8_t* b) { EncodeFields(kEventFields, r, b); }
void Decode(const std::uint8_t* b, NameRecord& r) { DecodeFields(kNameFields, b, r); }
void Encode(const NameRecord& r, std::uint8_t* b) { EncodeFields(kNameFields, r, b); }
void Decode(const std::uint8_t* b, DetailLine& r) { DecodeFields(kDetailFields, b, r); }
void Encode(const DetailLine& r, std::uint8_t* b) { EncodeFields(kDetailFields, r, b); }
void Decode(const std::uint8_t* b, TrackRecord& r) { DecodeFields(kTrackFields, b, r); }
void Encode(const TrackRecord& r, std::uint8_t* b) { EncodeFields(kTrackFields, r, b); }
void Decode(const std::uint8_t* b, CoastRecord& r) { DecodeFields(kCoastFields, b, r); }
void Encode(const CoastRecord& r, std::uint8_t* b) { EncodeFields(kCoastFields, r, b); }
void Decode(const std::uint8_t* b, WaterLineRecord& r) { DecodeFields(kWaterLineFields, b, r); }
void Encode(const WaterLineRecord& r, std::uint8_t* b) { EncodeFields(kWaterLineFields, r, b); }
void Decode(const std::uint8_t* b, SeaPointRecord& r) { DecodeFields(kSeaPointFields, b, r); }
void Encode(const SeaPointRecord& r, std::uint8_t* b) { EncodeFields(kSeaPointFields, r, b); }
void Decode(const std::uint8_t* b, EraRecord& r) { DecodeFields(kEraFields, b, r); }
void Encode(const EraRecord& r, std::uint8_t* b) { EncodeFields(kEraFields, r, b); }

// The arithmetic is done in double precision and stored back as a float.
void UnscrambleEvent(EventRecord& r) {
  r.UntilDate =
      static_cast<float>(static_cast<double>(r.UntilDate) - static_cast<double>(r.IconNo) * kUntilIconMultiplier -
                         static_cast<double>(r.Colour) * kUntilColourMultiplier);
  r.Lat = static_cast<float>(static_cast<double>(r.Lat) - static_cast<double>(r.Category) * kLatCategoryMultiplier);
  r.Lon = static_cast<float>(static_cast<double>(r.Lon) - static_cast<double>(r.Colour) * kLonColourMultiplier);
}

void ScrambleEvent(EventRecord& r) {
  r.UntilDate =
      static_cast<float>(static_cast<double>(r.UntilDate) + static_cast<double>(r.IconNo) * kUntilIconMultiplier +
                         static_cast<double>(r.Colour) * kUntilColourMultiplier);
  r.Lat = static_cast<float>(static_cast<double>(r.Lat) + static_cast<double>(r.Category) * kLatCategoryMultiplier);
  r.Lon = static_cast<float>(static_cast<double>(r.Lon) + static_cast<double>(r.Colour) * kLonColourMultiplier);
}

void UnscrambleTrack(TrackRecord& r) {
  r.Lat1 = r.Lat1 - r.Lat2;
  r.Lon1 = r.Lon1 - r.Lon2;
}

void ScrambleTrack(TrackRecord& r) {
  r.Lat1 = r.Lat1 + r.Lat2;
  r.Lon1 = r.Lon1 + r.Lon2;
}

CoastSegment DecodeCoastSegment(const CoastRecord& r) { return {r.A - r.B, r.B, r.C, r.D - r.C}; }

CoastRecord EncodeCoastSegment(const CoastSegment& s) { return {s.Lat1 + s.Lon1, s.Lon1, s.Lat2, s.Lon2 + s.Lat2}; }

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

}  // namespace temporama
