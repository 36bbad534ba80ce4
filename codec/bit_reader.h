#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/byte_order.h"

namespace codec {

// Reads bits, most significant first, through a 64-bit window. Bits past the end read as zero.
// It is cheap to copy: an inner loop works on a local copy so that it stays in registers.
class BitReader {
 public:
  // What Refill makes available unless the data ends sooner.
  static constexpr int kRefillBits = 56;

  explicit BitReader(std::span<const uint8_t> data, uint64_t position = 0)
      : begin_(data.data()),
        next_(begin_ + std::min<uint64_t>(position / 8, data.size())),
        end_(begin_ + data.size()) {
    Refill();
    SkipClamped(static_cast<int>(position % 8));
  }

  void Refill() {
    if (end_ - next_ >= 8) [[likely]] {
      window_ |= LoadBigEndian<uint64_t>(next_) >> available_;
      next_ += (63 - available_) >> 3;
      available_ |= kRefillBits;
      return;
    }
    for (; available_ < kRefillBits && next_ != end_; available_ += 8) {
      window_ |= uint64_t{*next_++} << (kRefillBits - available_);
    }
  }

  // The next 1 to 32 bits of the window.
  uint32_t Peek(int count) const { return static_cast<uint32_t>(window_ >> (64 - count)); }

  // Takes `count` bits, which must be available.
  void Skip(int count) {
    window_ <<= count;
    available_ -= count;
  }

  // Takes `count` bits and returns true, or takes the fewer that are left and returns false.
  bool SkipClamped(int count) {
    const bool whole = count <= available_;
    if (whole) [[likely]] {
      Skip(count);
    } else {
      Skip(available_);
    }
    return whole;
  }

  int available() const { return available_; }
  bool AtEnd() const { return available_ == 0 && next_ == end_; }
  uint64_t position() const { return static_cast<uint64_t>(next_ - begin_) * 8 - available_; }
  // The bytes from which at least one bit has been taken.
  int32_t bytes_used() const { return static_cast<int32_t>((position() + 7) / 8); }

 private:
  const uint8_t* begin_;
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t window_ = 0;
  int available_ = 0;
};

}  // namespace codec
