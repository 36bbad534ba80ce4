#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_reader.h"

namespace codec::jbig2 {

// Reads bits, most significant first, and big-endian fields from data that the caller keeps alive.
// The position never passes the end.
class KW_Jbig2BitStream {
 public:
  // Longer data counts as empty, so that a position in bits fits 32 bits.
  static constexpr size_t kMaxDataSize = 0x10000000;

  KW_Jbig2BitStream() = default;
  explicit KW_Jbig2BitStream(std::span<const uint8_t> data)
      : data_(data.size() <= kMaxDataSize ? data : std::span<const uint8_t>()) {}

  std::span<const uint8_t> data() const { return data_; }
  uint32_t size() const { return static_cast<uint32_t>(data_.size()); }
  uint32_t bit_position() const { return position_; }
  uint32_t BitsLeft() const { return size() * 8 - position_; }
  // The bytes from the current one on.
  std::span<const uint8_t> Rest() const { return data_.subspan(position_ / 8); }

  void SkipBits(uint64_t count) {
    position_ += static_cast<uint32_t>(std::min<uint64_t>(count, BitsLeft()));
  }
  void SkipBytes(uint64_t count) { SkipBits(count * 8); }
  void AlignToByte() { position_ = (position_ + 7) & ~7u; }

  // The next 32 bits, with zeros for those beyond the end.
  uint32_t PeekBits() const;
  // Reads up to 32 bits. When fewer are left, the value is made of those.
  uint32_t ReadBits(uint32_t count);
  // Reads up to 32 bits: all of them or none.
  std::optional<uint32_t> ReadAllBits(uint32_t count) {
    if (count > BitsLeft()) return std::nullopt;
    return ReadBits(count);
  }
  std::optional<bool> ReadBit() {
    if (BitsLeft() == 0) return std::nullopt;
    return ReadBits(1) != 0;
  }

  // Reads whole-byte fields, each at its own width, from the current byte on: all of them or none.
  template <std::integral... Fields>
  [[nodiscard]] bool ReadFields(Fields&... fields) {
    if (!ByteReader(Rest()).ReadBigEndianFields(fields...)) return false;
    SkipBytes((sizeof(Fields) + ...));
    return true;
  }
  std::optional<uint8_t> ReadByte() { return Read<uint8_t>(); }
  std::optional<uint16_t> ReadInt16() { return Read<uint16_t>(); }
  std::optional<uint32_t> ReadInt32() { return Read<uint32_t>(); }

 private:
  template <std::integral T>
  std::optional<T> Read() {
    T value;
    return ReadFields(value) ? std::optional(value) : std::nullopt;
  }

  std::span<const uint8_t> data_;
  uint32_t position_ = 0;
};

// `count` bits of a flags field, of which `first` is the least significant.
constexpr uint8_t BitField(uint32_t flags, int first, int count = 1) {
  return static_cast<uint8_t>(flags >> first & ((1u << count) - 1));
}

}  // namespace codec::jbig2
