#include "graphics/fonts/font_tables.h"

#include <algorithm>

#include "core/byte_reader.h"
#include "core/checked_math.h"

namespace {

constexpr uint16_t kMacintoshPlatform = 1;
constexpr uint16_t kRomanEncoding = 0;

// FreeType reads the upper half of a face index as a variation instance.
constexpr uint32_t kMaxCollectionFaces = 0x10000;

}  // namespace

std::string_view KW_ReadNameRecord(std::span<const uint8_t> table, int name_id) {
  ByteReader reader(table);
  uint16_t format, count, storage;
  if (!reader.ReadBigEndianFields(format, count, storage)) return {};
  for (int index = 0; index < count; ++index) {
    uint16_t platform, encoding, language, id, length, offset;
    if (!reader.ReadBigEndianFields(platform, encoding, language, id, length, offset)) break;
    if (platform != kMacintoshPlatform || encoding != kRomanEncoding || id != name_id) continue;
    if (!RangeFits(storage + offset, length, table.size())) break;
    return {reinterpret_cast<const char*>(table.data()) + storage + offset, length};
  }
  return {};
}

int KW_TtcFaceIndex(std::span<const uint8_t> collection, uint32_t face_offset) {
  ByteReader reader(collection);
  uint32_t tag, version, count;
  if (!reader.ReadBigEndianFields(tag, version, count)) return 0;
  for (uint32_t index = 0; index < std::min(count, kMaxCollectionFaces); ++index) {
    const std::optional<uint32_t> offset = reader.ReadBigEndian<uint32_t>();
    if (!offset) break;
    if (*offset == face_offset) return static_cast<int>(index);
  }
  return 0;
}

bool HasOutlineFontSignature(std::span<const uint8_t> data) {
  constexpr uint32_t kSignatures[] = {0x00010000, 0x00020000, FontTag("OTTO"), FontTag("true"),
                                      kCollectionTag};
  const uint32_t signature = ByteReader(data).ReadBigEndian<uint32_t>().value_or(0);
  return std::ranges::count(kSignatures, signature) != 0;
}
