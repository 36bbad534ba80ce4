/*
 * Wraps the library's decompression calls so that errors and missing input come back as results.
 * The object is itself the library's source manager: SetInput points it at the caller's bytes
 * without copying, and they must stay alive while they are being read. Open comes first, then
 * input and ReadHeader, then StartRows and ReadRow.
 */
#include "codec/jpeg/jpeg_decompressor.h"

#include <algorithm>
#include <iterator>

namespace codec::jpeg {

Decompressor::Decompressor() : jpeg_source_mgr{} {
  init_source = [](j_decompress_ptr) {};
  term_source = [](j_decompress_ptr) {};
  // FALSE tells the library to suspend, not to treat the end of the input as an error.
  fill_input_buffer = [](j_decompress_ptr) -> boolean { return FALSE; };
  resync_to_restart = [](j_decompress_ptr, int) -> boolean { return FALSE; };
  skip_input_data = [](j_decompress_ptr record, long count) {
    auto& self = *static_cast<Decompressor*>(record->src);
    // If 500 bytes are to be skipped and 200 are left, SetInput drops the 200 and keeps 300
    // pending, which come off the front of the next input.
    self.pending_skip_ = std::max(count, 0L);
    self.SetInput(self.remaining_input());
  };
}

bool Decompressor::Open() {
  jpeg_destroy_decompress(&record_);
  pending_skip_ = 0;
  SetInput({});
  // Creating the record clears it except for the error manager. That is why `err` is set before,
  // so that creation itself can report errors, and `src` after.
  record_.err = &errors_;
  usable_ = true;
  return Run([this] {
    jpeg_create_decompress(&record_);
    record_.src = this;
  });
}

void Decompressor::SetInput(std::span<const uint8_t> data) {
  const size_t skipped = std::min(pending_skip_, data.size());
  pending_skip_ -= skipped;
  next_input_byte = data.data() + skipped;
  bytes_in_buffer = data.size() - skipped;
}

void Decompressor::KeepSegments(int marker) {
  // The limit exceeds any segment's length, so data is kept whole. A failure here shows up in the
  // next step, since Run remembers it.
  Run([&] { jpeg_save_markers(&record_, marker, UINT16_MAX); });
}

KW_JpegHeaderStatus Decompressor::ReadHeader() {
  int result = JPEG_SUSPENDED;
  if (!Run([&] { result = jpeg_read_header(&record_, /*require_image=*/TRUE); })) {
    return KW_JpegHeaderStatus::kError;
  }
  return result == JPEG_SUSPENDED ? KW_JpegHeaderStatus::kNeedMoreData : KW_JpegHeaderStatus::kDone;
}

KW_JpegImageInfo Decompressor::GetImageInfo() const {
  return {.width = static_cast<int32_t>(record_.image_width),
          .height = static_cast<int32_t>(record_.image_height),
          .components = record_.num_components,
          .bits_per_component = record_.data_precision,
          .color_transform =
              record_.jpeg_color_space == JCS_YCbCr || record_.jpeg_color_space == JCS_YCCK};
}

void Decompressor::SkipColorTransform() {
  // Must precede StartRows, which fixes the output colour space. Other component counts keep the
  // library's default.
  if (record_.num_components == 3) record_.out_color_space = record_.jpeg_color_space;
}

bool Decompressor::StartRows(int32_t down_scale) {
  if (down_scale <= 0) return false;
  record_.scale_num = 1;
  record_.scale_denom = down_scale;
  bool started = false;
  return Run([&] { started = jpeg_start_decompress(&record_); }) && started;
}

bool Decompressor::ReadRow(std::span<uint8_t> row) {
  // The output size is known once StartRows has succeeded. Widening to size_t keeps the product
  // from overflowing 32 bits.
  if (row.size() < size_t{record_.output_width} * record_.output_components) return false;
  JSAMPROW rows[] = {row.data()};
  JDIMENSION count = 0;
  // A count of 0 means that the input ran out or no rows are left.
  return Run([&] { count = jpeg_read_scanlines(&record_, rows, 1); }) && count == 1;
}

std::span<const uint8_t> FromStartOfImage(std::span<const uint8_t> data) {
  constexpr uint8_t kStartOfImage[] = {0xFF, 0xD8};
  const auto start =
      std::search(data.begin(), data.end(), std::begin(kStartOfImage), std::end(kStartOfImage));
  return start == data.end() ? data : data.subspan(start - data.begin());
}

}  // namespace codec::jpeg
