/*
 * Encodes a bitmap as a JPEG in memory. Compressor is the library's destination manager: it lends
 * the library free room in an output buffer and commits what has been filled. All library calls
 * that can fail run inside one ErrorTrap, so an error in any of them, a missing row or a failed
 * allocation ends the encoding without a result.
 */
#include "codec/jpeg/jpeg_encoder.h"

#include <algorithm>
#include <functional>

#include "codec/jpeg/jpeg_library.h"
#include "codec/jpeg/jpeg_segments.h"
#include "codec/output_buffer.h"
#include "core/checked_math.h"
#include "graphics/bitmap/dib_source.h"

namespace {

constexpr size_t kLeastRoom = 64 * 1024;

J_COLOR_SPACE ColorSpaceOf(const CKW_DIBSource& source) {
  if (source.GetBpp() == 8) return JCS_GRAYSCALE;
  // Has to come before the test for 24 bits, or CMYK pixels would be taken for BGRX.
  if (source.IsCmyk()) return JCS_CMYK;
  return source.GetBpp() == 24 ? JCS_EXT_BGR : JCS_EXT_BGRX;
}

// JFIF has neither metres nor a way to say that the density is unknown, other than its default.
void SetDensity(jpeg_compress_struct& record, const CKW_DIBAttribute& attribute) {
  // Leaves the defaults from jpeg_set_defaults in place, so this has to run after Configure.
  if (attribute.x_resolution <= 0 || attribute.y_resolution <= 0) return;
  const bool per_metre = attribute.resolution_unit == KW_ResolutionUnit::kPerMetre;
  const auto density = [per_metre](int64_t resolution) {
    // Rounds to the nearest whole number per centimetre: 11811 per metre gives 118. Small values
    // such as 30 would give 0 and are raised to 1, and large ones stop at the field's limit.
    return SaturatingCast<UINT16>(per_metre ? std::max<int64_t>((resolution + 50) / 100, 1)
                                            : resolution);
  };
  record.X_density = density(attribute.x_resolution);
  record.Y_density = density(attribute.y_resolution);
  record.density_unit =
      static_cast<UINT8>(per_metre ? KW_ResolutionUnit::kPerCentimetre : attribute.resolution_unit);
}

class Compressor : private jpeg_destination_mgr {
 public:
  explicit Compressor(const CKW_DIBSource& source) : jpeg_destination_mgr{}, source_(source) {
    record_.err = &errors_;
    init_destination = [](j_compress_ptr record) { Of(record).OfferRoom(); };
    empty_output_buffer = [](j_compress_ptr record) -> boolean {
      // The library expects the whole buffer to be taken here, whatever `free_in_buffer` says at
      // this moment.
      Of(record).CommitAllBut(0);
      Of(record).OfferRoom();
      return TRUE;
    };
    term_destination = [](j_compress_ptr record) {
      // At the end the buffer is partly filled: with 65536 bytes of room and 1536 free, 64000 are
      // committed.
      Of(record).CommitAllBut(record->dest->free_in_buffer);
    };
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  ~Compressor() { jpeg_destroy_compress(&record_); }

  std::optional<KW_Buffer<uint8_t>> Encode(int32_t quality, std::span<const uint8_t> icc_profile,
                                           const CKW_DIBAttribute* attribute) {
    // Allocated for CMYK alone; WriteRow takes a buffer that isn't empty as the sign to invert.
    if (ColorSpaceOf(source_) == JCS_CMYK &&
        !inverted_row_.AllocateUninitialized(RowBytes(source_.GetWidth(), source_.GetBpp()))) {
      return std::nullopt;
    }
    const bool encoded = errors_.Run([&] {
      Configure(quality);
      if (attribute) SetDensity(record_, *attribute);
      // The order matters: the density goes into the header written at the start, while the
      // profile and attribute segments must follow the start and precede the first row.
      jpeg_start_compress(&record_, /*write_all_tables=*/TRUE);
      codec::jpeg::WriteIccProfile(&record_, icc_profile);
      if (attribute) codec::jpeg::WriteAttributeSegments(&record_, *attribute);
      for (int32_t y = 0; y < source_.GetHeight(); ++y) WriteRow(source_.GetRowData(y));
      jpeg_finish_compress(&record_);
    });
    if (!encoded) return std::nullopt;
    return output_.Take();
  }

 private:
  static Compressor& Of(j_compress_ptr record) { return *static_cast<Compressor*>(record->dest); }

  // The functions from here on run inside ErrorTrap::Run.

  void Configure(int32_t quality) {
    jpeg_create_compress(&record_);
    // Comes after creation, which clears the record. The callbacks find their Compressor through
    // this pointer.
    record_.dest = this;
    record_.image_width = source_.GetWidth();
    record_.image_height = source_.GetHeight();
    record_.input_components = BytesPerPixel(source_.GetFormat());
    record_.in_color_space = ColorSpaceOf(source_);
    // The defaults depend on `in_color_space` and include quality tables, so this call stands
    // between setting the one and the other.
    jpeg_set_defaults(&record_);
    jpeg_set_quality(&record_, quality, /*force_baseline=*/TRUE);
  }

  void WriteRow(const uint8_t* row) {
    // Gives up the whole image, since a row can't be left out.
    if (!row) errors_.Raise();
    // Readers of files with an Adobe marker expect CMYK inverted.
    if (!inverted_row_.empty()) {
      std::transform(row, row + inverted_row_.size(), inverted_row_.begin(),
                     std::bit_not<uint8_t>());
      row = inverted_row_.data();
    }
    // The library's row type isn't const, but compression just reads the samples.
    JSAMPROW rows[] = {const_cast<uint8_t*>(row)};
    jpeg_write_scanlines(&record_, rows, 1);
  }

  void OfferRoom() {
    if (!output_.Reserve(kLeastRoom)) errors_.Raise();
    next_output_byte = output_.room().data();
    free_in_buffer = output_.room().size();
  }

  // Relies on the room being the same as when OfferRoom lent it, so nothing may reserve or commit
  // in between.
  void CommitAllBut(size_t unused) { output_.Commit(output_.room().size() - unused); }

  const CKW_DIBSource& source_;
  codec::jpeg::ErrorTrap errors_;
  jpeg_compress_struct record_{};
  codec::OutputBuffer output_;
  KW_Buffer<uint8_t> inverted_row_;
};

}  // namespace

std::optional<KW_Buffer<uint8_t>> EncodeJpeg(const CKW_DIBSource& source, int32_t quality,
                                             std::span<const uint8_t> icc_profile,
                                             const CKW_DIBAttribute* attribute) {
  // Palette indexes and pixels of less than a byte can't be passed on as samples. An 8-bit source
  // without a palette is written as greyscale.
  if (source.GetBpp() < 8 || source.HasPalette()) return std::nullopt;
  return Compressor(source).Encode(quality, icc_profile, attribute);
}
