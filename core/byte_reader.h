#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_order.h"

// A bounds-checked cursor over bytes that the caller keeps alive. An operation that would pass the
// end fails and leaves the position where it was.
class ByteReader {
 public:
  constexpr ByteReader() = default;
  constexpr explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  constexpr size_t GetPosition() const { return position_; }
  constexpr size_t GetSize() const { return data_.size(); }
  constexpr size_t Remaining() const { return data_.size() - position_; }
  constexpr bool AtEnd() const { return Remaining() == 0; }
  // The bytes not yet read.
  constexpr std::span<const uint8_t> Rest() const { return data_.subspan(position_); }

  [[nodiscard]] constexpr bool Seek(size_t position) {
    if (position > data_.size()) return false;
    position_ = position;
    return true;
  }
  [[nodiscard]] constexpr bool Skip(size_t count) { return ReadBytes(count).has_value(); }

  constexpr std::optional<uint8_t> PeekByte() const {
    if (AtEnd()) return std::nullopt;
    return data_[position_];
  }
  constexpr std::optional<uint8_t> ReadByte() { return ReadBigEndian<uint8_t>(); }

  constexpr std::optional<std::span<const uint8_t>> ReadBytes(size_t count) {
    if (count > Remaining()) return std::nullopt;
    position_ += count;
    return data_.subspan(position_ - count, count);
  }

  template <std::integral T>
  constexpr std::optional<T> ReadBigEndian() {
    const auto bytes = ReadBytes(sizeof(T));
    if (!bytes) return std::nullopt;
    return LoadBigEndian<T>(bytes->data());
  }

  template <std::integral T>
  constexpr std::optional<T> ReadLittleEndian() {
    const auto bytes = ReadBytes(sizeof(T));
    if (!bytes) return std::nullopt;
    return LoadLittleEndian<T>(bytes->data());
  }

  // Read consecutive fields of a record, each at its own width: all of them or none.
  template <std::integral... Fields>
  [[nodiscard]] constexpr bool ReadBigEndianFields(Fields&... fields) {
    if (Remaining() < (sizeof(Fields) + ...)) return false;
    ((fields = *ReadBigEndian<Fields>()), ...);
    return true;
  }

  template <std::integral... Fields>
  [[nodiscard]] constexpr bool ReadLittleEndianFields(Fields&... fields) {
    if (Remaining() < (sizeof(Fields) + ...)) return false;
    ((fields = *ReadLittleEndian<Fields>()), ...);
    return true;
  }

 private:
  std::span<const uint8_t> data_;
  size_t position_ = 0;
};
