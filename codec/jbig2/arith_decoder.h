#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "codec/jbig2/bit_stream.h"
#include "codec/jbig2/probability_table.h"

namespace codec::jbig2 {

// Twice the row of the probability table, plus the more probable symbol. It starts as zero.
enum class KW_Jbig2ArithContext : uint8_t {};
using ContextSpan = std::span<KW_Jbig2ArithContext>;

// The MQ decoder of T.88 Annex E. Beyond a marker or the end of the data it reads 1 bits.
// It is cheap to copy: an inner loop works on a local copy so that it stays in registers.
class KW_Jbig2ArithDecoder {
 public:
  KW_Jbig2ArithDecoder() = default;
  explicit KW_Jbig2ArithDecoder(const KW_Jbig2BitStream& stream) { Init(stream); }

  // Starts at the stream's current byte. The stream itself does not move.
  void Init(const KW_Jbig2BitStream& stream);

  [[gnu::always_inline]] uint32_t Decode(KW_Jbig2ArithContext& context) {
    const uint32_t state = static_cast<uint32_t>(context);
    const Transition& transition = kTransitions[state];
    const uint32_t qe = transition.qe;
    a_ -= qe;
    if (a_ > QuietFloor()) [[likely]] {
      return state & 1;
    }
    // Without branches, since nothing about this case can be predicted.
    const bool lower = c_ >> 16 >= a_;
    const bool less_probable = lower != (a_ < qe);
    const uint32_t if_lower = 0 - uint32_t{lower};
    c_ -= (a_ << 16) & if_lower;
    a_ ^= (a_ ^ qe) & if_lower;
    context = transition.next[less_probable];
    Renormalize();
    return (state & 1) ^ less_probable;
  }

  // Takes `count` decisions at once if all are `bit` and none changes the context.
  [[gnu::always_inline]] bool SkipRun(KW_Jbig2ArithContext context, uint32_t bit, uint32_t count) {
    const uint32_t state = static_cast<uint32_t>(context);
    const uint32_t used = kTransitions[state].qe * count;
    if ((state & 1) != bit || a_ <= QuietFloor() + used) return false;
    a_ -= used;
    return true;
  }

  // Counts a step of a procedure whose length the data dictates. False once so many have been taken
  // beyond the data that it must be damaged; an encoder may rely on the 1 bits for quite a while.
  [[nodiscard]] bool TakeStep() { return !IsPastEnd() || ++steps_past_end_ <= kMostStepsPastEnd; }

  // Whether the decoder has reached the end of its data and goes on with bits of its own.
  bool IsPastEnd() const { return end_ - byte_ < 2 || IsMarker(byte_); }

  // Where the coded data ends: behind its marker, which the decoder need not have reached.
  // Null if there is no marker.
  const uint8_t* FindEnd() const;

 private:
  static constexpr uint32_t kMostStepsPastEnd = 1 << 18;
  static constexpr uint32_t kHalf = 0x8000;

  struct Transition {
    uint16_t qe;
    KW_Jbig2ArithContext next[2];  // After the more and after the less probable symbol.
  };
  static constexpr auto kTransitions = [] {
    std::array<Transition, 2 * std::size(kProbabilityTable)> table{};
    for (size_t state = 0; state < table.size(); ++state) {
      const ProbabilityEstimate& row = kProbabilityTable[state / 2];
      const size_t mps = state % 2;
      table[state] = {row.qe,
                      {KW_Jbig2ArithContext(row.next_after_mps * 2 + mps),
                       KW_Jbig2ArithContext(row.next_after_lps * 2 + (mps ^ row.lps_switches))}};
    }
    return table;
  }();

  static bool IsMarker(const uint8_t* bytes) { return bytes[0] == 0xFF && bytes[1] > 0x8F; }

  // While A stays above this, decisions are the more probable symbol and need no renormalisation.
  uint32_t QuietFloor() const { return std::max(c_ >> 16, kHalf - 1); }

  [[gnu::always_inline]] void ReadByte() {
    count_ = 8;
    if (IsPastEnd()) return;
    if (*byte_++ == 0xFF) {
      c_ += 0xFE00 - (*byte_ << 9);
      count_ = 7;
    } else {
      c_ += 0xFF00 - (*byte_ << 8);
    }
  }

  [[gnu::always_inline]] void Renormalize() {
    int shift = std::countl_zero(a_ | 1) - 16;
    a_ <<= shift;
    while (shift > count_) {
      c_ <<= count_;
      shift -= count_;
      ReadByte();
    }
    c_ <<= shift;
    count_ -= shift;
  }

  uint32_t c_ = 0;  // Holds the complement of the code bits.
  uint32_t a_ = kHalf;
  int count_ = 0;
  uint32_t steps_past_end_ = 0;
  const uint8_t* byte_ = nullptr;  // The last one read.
  const uint8_t* end_ = nullptr;
};

}  // namespace codec::jbig2
