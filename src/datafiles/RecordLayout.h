#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace temporama {

// Little-endian field access, independent of the host's byte order.
inline std::int16_t GetI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline void PutI16(std::uint8_t* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(u & 0xFF);
  p[1] = static_cast<std::uint8_t>(u >> 8);
}
inline float GetF32(const std::uint8_t* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return std::bit_cast<float>(u);
}
inline void PutF32(std::uint8_t* p, float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
}

// One field of a fixed-length record: where it lies and which member of the
// record struct holds it. Texts are one byte per character, padded with
// spaces on the right; decoding keeps the padding.
template <class Record>
struct Field {
  const char* name;
  int offset;
  int width;
  std::variant<std::int16_t Record::*, float Record::*, std::string Record::*> member;
};

// True when the fields lie one after another from the record's first byte,
// with no gap or overlap, end at `length`, and each number field has its
// type's width: what the static checks of each layout prove.
template <class Record, std::size_t N>
constexpr bool FieldsCoverRecord(const Field<Record> (&fields)[N], int length) {
  int next = 0;
  for (const auto& f : fields) {
    if (f.offset != next || f.width <= 0) return false;
    if (std::holds_alternative<std::int16_t Record::*>(f.member) && f.width != 2) return false;
    if (std::holds_alternative<float Record::*>(f.member) && f.width != 4) return false;
    next += f.width;
  }
  return next == length;
}

template <class Record, std::size_t N>
void DecodeFields(const Field<Record> (&fields)[N], const std::uint8_t* bytes, Record& out) {
  for (const auto& f : fields) {
    const std::uint8_t* p = bytes + f.offset;
    if (auto i16 = std::get_if<std::int16_t Record::*>(&f.member)) {
      out.*(*i16) = GetI16(p);
    } else if (auto f32 = std::get_if<float Record::*>(&f.member)) {
      out.*(*f32) = GetF32(p);
    } else {
      out.*std::get<std::string Record::*>(f.member) = std::string(reinterpret_cast<const char*>(p), f.width);
    }
  }
}

template <class Record, std::size_t N>
void EncodeFields(const Field<Record> (&fields)[N], const Record& in, std::uint8_t* bytes) {
  for (const auto& f : fields) {
    std::uint8_t* p = bytes + f.offset;
    if (auto i16 = std::get_if<std::int16_t Record::*>(&f.member)) {
      PutI16(p, in.*(*i16));
    } else if (auto f32 = std::get_if<float Record::*>(&f.member)) {
      PutF32(p, in.*(*f32));
    } else {
      const std::string& text = in.*std::get<std::string Record::*>(f.member);
      std::memset(p, ' ', static_cast<std::size_t>(f.width));
      std::memcpy(p, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(f.width)));
    }
  }
}

}  // namespace temporama
