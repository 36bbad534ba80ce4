#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <lzmasdk/LzmaDec.h>

#include "core/stream.h"

namespace updater {

// Decodes a stream in the LZMA "alone" layout piece by piece. Memory follows the bytes really
// decoded, never a size that the stream claims, and stays within the dictionary's size.
class LzmaReader {
 public:
  // The stream is the `length` bytes at `offset` of the file, which outlives the reader.
  LzmaReader(IKW_FileRead& file, int32_t offset, int32_t length);
  LzmaReader(const LzmaReader&) = delete;
  LzmaReader& operator=(const LzmaReader&) = delete;
  ~LzmaReader();

  // False when the header is cut off or impossible.
  explicit operator bool() const { return decoder_.probs != nullptr; }

  // The next bytes, at most `limit` (above 0) of them and valid until the next call. Empty at the
  // end of the stream; nothing when the stream is damaged or cut off.
  std::optional<std::span<const uint8_t>> Read(size_t limit);

 private:
  bool Refill();
  bool MakeRoom();

  IKW_FileRead& file_;
  int32_t next_offset_;
  const int32_t end_offset_;
  std::vector<uint8_t> buffer_;
  std::span<const uint8_t> input_;

  CLzmaDec decoder_{};
  std::unique_ptr<uint8_t[]> window_;
  size_t full_window_size_ = 0;
  uint32_t remaining_ = 0;
  bool ends_with_marker_ = false;
};

}  // namespace updater
