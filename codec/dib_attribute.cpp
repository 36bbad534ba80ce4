/*
 * Keeps Exif tags as owned copies of their bytes, and converts the fixed-size time field to and
 * from text.
 */
#include "codec/dib_attribute.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The tag number itself becomes the pointer's value; it points at nothing.
const void* KeyOf(KW_ExifTag tag) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(tag));
}

}  // namespace

std::span<const uint8_t> CKW_DIBExif::GetTag(KW_ExifTag tag) const {
  const TagValue* value = tags_.Find(KeyOf(tag));
  // The span views the stored copy, so it must not be used after Clear.
  return value ? value->bytes.span() : std::span<const uint8_t>();
}

bool CKW_DIBExif::SetTag(KW_ExifTag tag, std::span<const uint8_t> value) {
  auto copy = std::make_unique<TagValue>();
  return copy && copy->bytes.Assign(value) && tags_.Put(KeyOf(tag), std::move(copy));
}

void CKW_DIBExif::Clear() {
  data.Reset();
  tags_.Clear();
}

std::array<char, CKW_DIBAttribute::kTimeSize + 1> CKW_DIBAttribute::GetTimeText() const {
  std::array<char, kTimeSize + 1> text{};
  std::copy(time.begin(), time.end(), text.begin());
  return text;
}

void CKW_DIBAttribute::SetTimeText(std::string_view text) {
  time = {};
  // The copy adds no terminator; the zeroed last byte serves as one, so 25 characters keep their
  // first 19.
  text.copy(time.data(), time.size() - 1);
}
