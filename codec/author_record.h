#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "codec/dib_attribute.h"

// Author and time as a JPEG APP3 segment or a GIF comment holds them: each is a length byte and
// that many bytes, and the time's length is always 20.
namespace codec {

// The size of a record without an author. Anything shorter is not a record.
inline constexpr size_t kShortestAuthorRecord = 2 + CKW_DIBAttribute::kTimeSize;
using AuthorRecordStorage = std::array<uint8_t, kShortestAuthorRecord + UINT8_MAX>;

// Takes each field that lies wholly inside `record`, and leaves the other as it is.
void ReadAuthorRecord(std::span<const uint8_t> record, CKW_DIBAttribute& attribute);

// Builds the record in `storage`, with the author cut to 255 bytes.
std::span<const uint8_t> WriteAuthorRecord(const CKW_DIBAttribute& attribute,
                                           AuthorRecordStorage& storage);

}  // namespace codec
