/*
 * Cuts a text into fresh heap blocks, so that a reader which keeps a pointer into an old block
 * touches freed memory. The text is only viewed and must outlive the source, and Release frees
 * nothing, so the creator keeps ownership.
 */
#pragma once

#include <string_view>
#include <vector>

#include "core/stream.h"

namespace test {

// Serves a text in small blocks, each of which is freed when the next is fetched.
class BlockSource final : public IKW_BufferRead {
 public:
  BlockSource(std::string_view text, size_t block_size) : text_(text), block_size_(block_size) {}

  void Release() override {}
  bool IsAtEnd() override { return position_ == text_.size(); }
  int32_t GetReadPosition() override { return static_cast<int32_t>(position_); }
  int32_t ReadNext(void*, int32_t) override { return 0; }

  // For "abcde" in blocks of 2 the calls give "ab", "cd" and "e", then false with an empty block.
  // The position already stands after the block, so for "cd" it is 4 and the start is 4 - 2 = 2.
  bool FetchNextBlock(bool) override {
    const std::string_view next = text_.substr(position_, block_size_);
    block_ = std::vector<uint8_t>(next.begin(), next.end());
    position_ += next.size();
    return !next.empty();
  }
  const uint8_t* GetBlockData() override { return block_.data(); }
  int32_t GetBlockLength() override { return static_cast<int32_t>(block_.size()); }
  int32_t GetBlockStart() override { return GetReadPosition() - GetBlockLength(); }

 private:
  std::string_view text_;
  size_t block_size_;
  size_t position_ = 0;
  std::vector<uint8_t> block_;
};

}  // namespace test
