// Readers for the few OpenType structures that are needed before FreeType sees a font. They trust
// no count and no offset in the data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A table tag as a big-endian number.
constexpr uint32_t FontTag(const char (&tag)[5]) {
  return uint32_t{uint8_t(tag[0])} << 24 | uint32_t{uint8_t(tag[1])} << 16 |
         uint32_t{uint8_t(tag[2])} << 8 | uint32_t{uint8_t(tag[3])};
}

inline constexpr uint32_t kWholeFontTag = 0;
inline constexpr uint32_t kCollectionTag = FontTag("ttcf");
inline constexpr uint32_t kNameTableTag = FontTag("name");
inline constexpr int kPostScriptNameId = 6;

// The first Macintosh Roman string with `name_id`, as a view into the name table; empty if there is
// none or it lies outside the table.
std::string_view KW_ReadNameRecord(std::span<const uint8_t> table, int name_id);

// The index of the face that starts at `face_offset` in a font collection; 0 if none does.
int KW_TtcFaceIndex(std::span<const uint8_t> collection, uint32_t face_offset);

// Whether `data` begins as a TrueType or OpenType font or a collection of them does.
bool HasOutlineFontSignature(std::span<const uint8_t> data);
