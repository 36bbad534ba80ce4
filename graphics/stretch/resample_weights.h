#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/owned_memory.h"

inline constexpr int kWeightBits = 16;
inline constexpr int32_t kFullWeight = 1 << kWeightBits;

// The cubic convolution kernel with a = -1 at distance k / 256, in units of 1 / 256.
extern const std::array<int32_t, 513> KW_CubicKernelTable;

// The consecutive source positions that make one destination position. When `count` is odd, a
// weight of 0 follows the last, so that the weights can be read in pairs.
struct Taps {
  int32_t start;
  int32_t count;
  const int32_t* weights;
};

// A box over a whole number of source pixels: every destination position takes the `count` that
// follow the previous position's, or precede them when mirrored, each at `weight`.
struct EvenTaps {
  int32_t stride;  // From one position's start to the next one's: `count` or -`count`.
  int32_t count;
  int32_t weight;
};

// Sums of this many bytes still fit in 16 bits.
inline constexpr int32_t kMaxEvenTaps = 256;

// The 16.16 fixed-point weights of one axis.
class CKW_ResampleWeights {
 public:
  // For destination positions [dest_min, dest_max), reading source positions in [source_min,
  // source_max) only. A negative `dest_length` mirrors. `flags` choose the filter for enlarging.
  // False for an empty range and when the table is too large.
  bool Build(int32_t dest_length, int32_t dest_min, int32_t dest_max, int32_t source_length,
             int32_t source_min, int32_t source_max, uint32_t flags);
  void Release() {
    table_.Reset();
    even_.reset();
  }

  // Set when the table is an even box of 2 to kMaxEvenTaps taps, as when shrinking by a whole
  // factor.
  const std::optional<EvenTaps>& Even() const { return even_; }

  Taps At(int32_t position) const {
    const int32_t* entry = &table_[static_cast<size_t>(position - dest_min_) * entry_size_];
    return {entry[0], entry[1], entry + kHeaderSize};
  }

 private:
  static constexpr size_t kHeaderSize = 2;  // An entry is start, count and the weights.

  std::optional<EvenTaps> FindEvenTaps(int32_t entries) const;

  int32_t dest_min_ = 0;
  size_t entry_size_ = 0;
  KW_Buffer<int32_t> table_;
  std::optional<EvenTaps> even_;
};
