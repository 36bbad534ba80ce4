#pragma once

#include <cstdint>
#include <span>

#include "codec/jpeg/jpeg_library.h"
#include "codec/jpeg/jpeg_types.h"

namespace codec::jpeg {

// The library's decompression record over input in memory. Running out of input suspends a step,
// which can be repeated with more. After an error every step fails until the next Open.
class Decompressor : private jpeg_source_mgr {
 public:
  Decompressor();
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&record_); }

  // Makes a new record, without input.
  [[nodiscard]] bool Open();
  // Replaces the input. What the library has asked to skip beyond the old input is dropped from it.
  void SetInput(std::span<const uint8_t> data);
  std::span<const uint8_t> remaining_input() const { return {next_input_byte, bytes_in_buffer}; }

  // Makes ReadHeader keep the segments with this marker in record().marker_list.
  void KeepSegments(int marker);
  KW_JpegHeaderStatus ReadHeader();
  KW_JpegImageInfo GetImageInfo() const;
  // Leaves three components in the file's colour space. Comes after ReadHeader.
  void SkipColorTransform();

  [[nodiscard]] bool StartRows(int32_t down_scale);
  // False also when `row` is too short.
  [[nodiscard]] bool ReadRow(std::span<uint8_t> row);

  const jpeg_decompress_struct& record() const { return record_; }

 private:
  template <class Calls>
  bool Run(const Calls& calls) {
    usable_ = usable_ && errors_.Run(calls);
    return usable_;
  }

  ErrorTrap errors_;
  jpeg_decompress_struct record_{};
  bool usable_ = false;
  size_t pending_skip_ = 0;
};

// Drops whatever comes before the first start-of-image marker, if there is one.
std::span<const uint8_t> FromStartOfImage(std::span<const uint8_t> data);

}  // namespace codec::jpeg
