#include "codec/author_record.h"

#include <algorithm>

#include "core/byte_reader.h"

namespace codec {

void ReadAuthorRecord(std::span<const uint8_t> record, CKW_DIBAttribute& attribute) {
  if (record.size() < kShortestAuthorRecord) return;
  ByteReader reader(record);
  const auto author = reader.ReadBytes(*reader.ReadByte());
  if (!author) return;
  attribute.author.Load(author->data(), static_cast<int32_t>(author->size()));
  if (reader.ReadByte() != CKW_DIBAttribute::kTimeSize) return;
  if (const auto time = reader.ReadBytes(CKW_DIBAttribute::kTimeSize)) {
    std::copy(time->begin(), time->end(), attribute.time.begin());
  }
}

std::span<const uint8_t> WriteAuthorRecord(const CKW_DIBAttribute& attribute,
                                           AuthorRecordStorage& storage) {
  const uint8_t author_size = SaturatingCast<uint8_t>(attribute.author.GetLength());
  uint8_t* next = storage.data();
  *next++ = author_size;
  next = std::copy_n(attribute.author.begin(), author_size, next);
  *next++ = CKW_DIBAttribute::kTimeSize;
  next = std::copy(attribute.time.begin(), attribute.time.end(), next);
  return {storage.data(), next};
}

}  // namespace codec
