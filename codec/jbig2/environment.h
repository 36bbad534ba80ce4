#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "codec/jbig2/image.h"
#include "codec/jbig2/jbig2_allocator.h"
#include "codec/jbig2/neighbourhood.h"

namespace codec::jbig2 {

// What all the procedures that decode one stream share: memory, messages and an allowance of work.
//
// Arithmetic coding packs some 250,000 decisions into a byte and one symbol instance can redraw a
// whole page, so a few bytes could keep the decoder busy for days. Work is therefore paid for in
// advance, in units of about one decoded pixel. The allowance grows with the size of the data and
// of the largest picture, and lies far above what any document needs.
class Environment {
 public:
  Environment(CJBig2_Module& module, uint32_t data_size);

  CJBig2_Module& module() const { return module_; }

  // Reports a message and gives the value that a failed procedure returns.
  template <class... Arguments>
  std::nullopt_t Fail(const char* format, Arguments... arguments) const {
    module_.Error(format, arguments...);
    return std::nullopt;
  }

  // Raises the allowance if this page or region is the largest so far.
  void AllowForPicture(int32_t width, int32_t height);

  // False, with a message, when the allowance does not cover the work.
  [[nodiscard]] bool Spend(uint64_t work) {
    if (work > allowance_) [[unlikely]] {
      Fail(kTooMuchWork);
      return false;
    }
    allowance_ -= work;
    return true;
  }

  // False, with a message, once too much has been decoded from the bits that an arithmetic
  // decoder makes up beyond its data. An encoder may leave the empty rows at the end of a region to
  // those bits, even the whole of a blank page, but they can also keep a decoder drawing patterns
  // pixel by pixel, and what the allowance grants to a large picture must not go on that. Of a row
  // of `width` pixels, `singly` took a decision each; the rest went by the word. Decisions have a
  // small allowance of their own, since an encoder leaves only empty areas to the made-up bits;
  // words have enough to cover the largest picture four times.
  [[nodiscard]] bool SpendPastEnd(int32_t width, int32_t singly) {
    made_up_words_ += static_cast<uint64_t>(width) / kWordPixels + 1;
    made_up_decisions_ += static_cast<uint64_t>(singly);
    if (made_up_decisions_ > kMostMadeUpDecisions ||
        made_up_words_ > std::max(kLeastMadeUpWords, 4 * largest_picture_ / kWordPixels))
        [[unlikely]] {
      Fail(kTooMuchWork);
      return false;
    }
    return true;
  }

  // The price of decoding every pixel of an image.
  static uint64_t DecodingWork(const KW_Jbig2Image& image) { return uint64_t{8} * image.size(); }
  // The price of drawing an image of this size.
  static uint64_t DrawingWork(int32_t width, int32_t height) {
    return (static_cast<uint64_t>(width) / 16 + 8) * static_cast<uint64_t>(height);
  }

  // An image filled with `pixel` and paid for; nothing if it is refused.
  std::optional<KW_Jbig2Image> NewImage(int32_t width, int32_t height, bool pixel);

 private:
  static constexpr const char* kTooMuchWork = "the data asks for an unreasonable amount of work.";
  // Some 30 million, a tenth of a second's work.
  static constexpr uint64_t kMostMadeUpDecisions = uint64_t{1} << 25;
  // Some two thousand million pixels.
  static constexpr uint64_t kLeastMadeUpWords = uint64_t{1} << 25;

  CJBig2_Module& module_;
  uint64_t allowance_;
  uint64_t picture_allowance_ = 0;
  uint64_t largest_picture_ = 0;  // In pixels, up to the largest image that can be made.
  uint64_t made_up_words_ = 0;
  uint64_t made_up_decisions_ = 0;
};

}  // namespace codec::jbig2
