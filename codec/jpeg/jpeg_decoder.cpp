/*
 * Decodes a JPEG held in memory row by row, and reads image facts and metadata without decoding
 * any rows. Creating a decoder completes the source with an end marker if needed, reads the header
 * and sets the layout at full size. A smaller output size is met by letting the library scale
 * down, which changes the layout and asks for a restart. Restarting after the first time reads the
 * header again from the start of the same source.
 */
#include "codec/jpeg/jpeg_decoder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "codec/jpeg/jpeg_decompressor.h"
#include "codec/jpeg/jpeg_segments.h"
#include "codec/row_size.h"
#include "core/checked_math.h"

using codec::jpeg::Decompressor;

namespace {

constexpr std::array<uint8_t, 2> kEndOfImage = {0xFF, JPEG_EOI};
constexpr int32_t kSampleBits = 8;
constexpr int32_t kLargestDownScale = 8;

class CCodec_JpegDecoder final : public CCodec_ScanlineDecoder {
 public:
  CCodec_JpegDecoder(std::span<const uint8_t> source, bool color_transform)
      : source_(source), given_size_(source.size()), color_transform_(color_transform) {}

  bool Create(int32_t least_width, int32_t least_components) {
    if (!SupplyEndMarker() || !ReadHeader()) return false;
    info_ = decompressor_.GetImageInfo();
    // The caller's numbers are lower limits: a larger image passes and keeps its own size in the
    // layout.
    if (info_.components < least_components || info_.width < least_width) return false;
    SetDownScale(1);
    // Allocated at full size, so the row also suffices for every later down-scale, which can only
    // make it shorter.
    return row_.AllocateZeroed(GetPitch());
  }

  int32_t GetSourceBytesUsed() const override {
    const size_t used = source_.size() - decompressor_.remaining_input().size();
    // An added end marker must not count. If 1000 bytes were given and all 1002 of the completed
    // source are used, the result is 1000.
    return SaturatingCast<int32_t>(std::min(used, given_size_));
  }

 private:
  // The library holds back the last rows until it has seen a marker behind them.
  bool SupplyEndMarker() {
    if (source_.size() < kEndOfImage.size() ||
        std::equal(kEndOfImage.rbegin(), kEndOfImage.rend(), source_.rbegin())) {
      return true;
    }
    if (!completed_source_.AllocateUninitialized(source_.size() + kEndOfImage.size())) return false;
    uint8_t* end = std::copy(source_.begin(), source_.end(), completed_source_.begin());
    std::copy(kEndOfImage.begin(), kEndOfImage.end(), end);
    // From here on the decoder reads its own copy, and the caller's bytes are no longer used.
    source_ = completed_source_;
    return true;
  }

  bool ReadHeader() {
    if (!decompressor_.Open()) return false;
    decompressor_.SetInput(source_);
    if (decompressor_.ReadHeader() != KW_JpegHeaderStatus::kDone) return false;
    // The caller's wish to leave colours alone counts only if the file has no Adobe marker, which
    // states the transform itself.
    if (!color_transform_ && !decompressor_.record().saw_Adobe_marker) {
      decompressor_.SkipColorTransform();
    }
    return true;
  }

  void SetDownScale(int32_t down_scale) {
    down_scale_ = down_scale;
    // Rounds up as the library does for its output: a width of 1001 scaled down by 8 gives 126.
    const int32_t width = DivideRoundingUp(info_.width, down_scale);
    // The format's limits on width and components are far from any overflow.
    const int32_t pitch =
        *codec::RowBytes({width, info_.components, kSampleBits}, codec::kWordAligned);
    set_layout(
        {width, DivideRoundingUp(info_.height, down_scale), info_.components, kSampleBits, pitch});
    RequireRestart();
  }

  void ApplyOutputSize(int32_t width, int32_t height) override {
    // Picks the largest of 1, 2, 4 and 8 that keeps both sides at least as long as asked. For 1000
    // x 800 shown at 300 x 200 the ratios are 3 and 4, the smaller is 3, and rounding down to a
    // power of two gives 2, so rows come out for 500 x 400. A request larger than the image gives
    // ratio 0, which is clamped to 1.
    const int32_t ratio =
        width && height ? std::min(info_.width / width, info_.height / height) : 1;
    const auto down_scale = static_cast<int32_t>(
        std::bit_floor(static_cast<uint32_t>(std::clamp(ratio, 1, kLargestDownScale))));
    if (down_scale != down_scale_) SetDownScale(down_scale);
  }

  bool Restart() override {
    // Create has already read the header for the first start. Later starts need a new record, as
    // the old one has moved on or failed.
    if (started_ && !ReadHeader()) return false;
    started_ = true;
    return decompressor_.StartRows(down_scale_);
  }

  const uint8_t* DecodeNextRow() override {
    // Each call overwrites the same buffer, so a returned row lasts until the next one is decoded.
    return decompressor_.ReadRow(row_) ? row_.data() : nullptr;
  }

  // Borrowed unless an end marker was added, so the caller's bytes must then outlive the decoder.
  std::span<const uint8_t> source_;
  const size_t given_size_;
  const bool color_transform_;
  KW_Buffer<uint8_t> completed_source_;
  Decompressor decompressor_;
  KW_JpegImageInfo info_;
  int32_t down_scale_ = 1;
  bool started_ = false;
  KW_Buffer<uint8_t> row_;
};

}  // namespace

std::unique_ptr<ICodec_ScanlineDecoder> NewJpegDecoder(std::span<const uint8_t> source,
                                                       int32_t least_width,
                                                       int32_t least_components,
                                                       bool color_transform) {
  auto decoder =
      std::make_unique<CCodec_JpegDecoder>(codec::jpeg::FromStartOfImage(source), color_transform);
  if (!decoder || !decoder->Create(least_width, least_components)) return nullptr;
  return decoder;
}

std::optional<KW_JpegImageInfo> ReadJpegImageInfo(std::span<const uint8_t> source,
                                                  KW_Buffer<uint8_t>* icc_profile,
                                                  CKW_DIBAttribute* attribute) {
  Decompressor decompressor;
  if (!decompressor.Open()) return std::nullopt;
  decompressor.SetInput(codec::jpeg::FromStartOfImage(source));
  // Segments have to be asked for before ReadHeader, which otherwise passes over them without
  // keeping their data.
  if (icc_profile) KeepIccSegments(decompressor);
  if (attribute) KeepAttributeSegments(decompressor);
  if (decompressor.ReadHeader() != KW_JpegHeaderStatus::kDone) return std::nullopt;
  if (attribute && !ReadAttributes(decompressor, *attribute)) return std::nullopt;
  if (icc_profile && !ReadIccProfile(decompressor, *icc_profile)) return std::nullopt;
  return decompressor.GetImageInfo();
}
