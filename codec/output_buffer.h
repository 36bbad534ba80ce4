#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "core/binary_buffer.h"
#include "core/checked_math.h"
#include "core/owned_memory.h"

namespace codec {

// Collects output of unknown length from a coder that writes straight into memory.
class OutputBuffer {
 public:
  // Makes room() at least `count` bytes, in steps large enough to amortise the copying.
  [[nodiscard]] bool Reserve(uint64_t count) {
    if (count <= room().size()) return true;
    const std::optional<int32_t> needed = CheckedSum<int32_t>(size(), count);
    return needed && buffer_.ReserveCapacity(
                         std::max(*needed, CheckedProduct<int32_t>(size(), 2).value_or(0)));
  }
  // The memory behind the contents.
  std::span<uint8_t> room() const {
    return {buffer_.GetBuffer() + size(), buffer_.GetCapacity() - size()};
  }
  // Adds the first `count` bytes of room() to the contents.
  void Commit(size_t count) { buffer_.AppendBlock(nullptr, static_cast<int32_t>(count)); }
  size_t size() const { return buffer_.GetSize(); }

  // Hands over the contents in the block that they lie in.
  KW_Buffer<uint8_t> Take() {
    const size_t count = size();
    return KW_Buffer<uint8_t>::Adopt(buffer_.DetachBuffer(), count);
  }

 private:
  CKW_BinaryBuffer buffer_;
};

// The room that a decompressor starts with. Neither a caller's estimate (0 for none) nor a guess
// from the source's size is trusted with much memory.
constexpr uint64_t FirstOutputSize(uint64_t source_size, uint32_t estimate = 0) {
  constexpr uint64_t kMost = 10'000'000;
  return std::min(estimate ? estimate : source_size * 2, kMost);
}

}  // namespace codec
