/*
 * Decodes Flate data into image rows on demand and undoes a predictor on the way. A row takes one
 * of three routes: straight from the inflate stream, through a predictor row of the same length,
 * or pieced together from predictor rows of another length. Restart goes back to the start of the
 * source and forgets the predictor state. NewFlateScanlineDecoder checks the parameters first and
 * returns null when they or the buffers fail.
 */
#include "codec/flate/flate_decoder.h"

#include <algorithm>
#include <utility>

#include "codec/flate/predictor.h"
#include "codec/flate/zlib_streams.h"
#include "codec/row_size.h"

using codec::Predictor;

namespace {

class CCodec_FlateScanlineDecoder final : public CCodec_ScanlineDecoder {
 public:
  CCodec_FlateScanlineDecoder(std::span<const uint8_t> source, const Predictor& predictor)
      : source_(source), predictor_(predictor) {}

  bool Create(int32_t width, int32_t height, int32_t components, int32_t bits) {
    const std::optional<int32_t> pitch = codec::RowBytes({width, components, bits});
    if (!pitch || *pitch == 0 || height <= 0) return false;
    set_layout({width, height, components, bits, *pitch});
    const bool is_png = predictor_.kind == Predictor::Kind::kPng;
    // A PNG row starts with a filter byte, hence the extra byte. Only PNG looks at the row above,
    // so `above_` stays empty for the other kinds.
    return row_.AllocateUninitialized(*pitch) &&
           predicted_.AllocateUninitialized(predictor_.row_bytes + is_png) &&
           above_.AllocateUninitialized(is_png ? predicted_.size() : 0);
  }

  int32_t GetSourceBytesUsed() const override { return stream_.source_bytes_used(); }

 private:
  bool Restart() override {
    // The row buffers keep their old bytes; these two resets stop them from serving as left-over
    // data or as the row above.
    left_over_ = {};
    has_row_above_ = false;
    return stream_.Start(source_);
  }

  const uint8_t* DecodeNextRow() override {
    if (predictor_.kind == Predictor::Kind::kNone) {
      return stream_.ReadPadded(row_) ? row_.data() : nullptr;
    }
    if (predictor_.row_bytes == row_.size()) return PredictNextRow() ? predicted_.data() : nullptr;

    // With predictor rows of 4 bytes and image rows of 6, the first image row takes 4 + 2 and
    // leaves 2, and the second takes 2 + 4. A predictor row of no bytes would keep this loop from
    // ending.
    for (std::span<uint8_t> missing = row_; !missing.empty();) {
      if (left_over_.empty() && !PredictNextRow()) return nullptr;
      const size_t count = std::min(missing.size(), left_over_.size());
      std::copy_n(left_over_.begin(), count, missing.begin());
      missing = missing.subspan(count);
      left_over_ = left_over_.subspan(count);
    }
    return row_.data();
  }

  bool PredictNextRow() {
    const bool is_png = predictor_.kind == Predictor::Kind::kPng;
    // Makes the last result the row above without a copy. This has to come before the read, which
    // overwrites `predicted_`. The piecing loop gets here only with `left_over_` used up, as that
    // points into the same buffer.
    if (is_png) std::swap(predicted_, above_);
    if (!stream_.ReadPadded(predicted_)) return false;
    if (is_png) {
      const uint8_t* above = std::exchange(has_row_above_, true) ? above_.data() : nullptr;
      KW_PngPredictRow(predictor_, predicted_.data(), above, predicted_.data());
    } else {
      KW_TiffPredictRow(predictor_, predicted_.data());
    }
    left_over_ = predicted_.span().first(predictor_.row_bytes);
    return true;
  }

  const std::span<const uint8_t> source_;
  const Predictor predictor_;
  KW_FlateStream stream_;
  KW_Buffer<uint8_t> row_;
  // The predictor has rows of its own, which need not be as long as the image's.
  KW_Buffer<uint8_t> predicted_;
  KW_Buffer<uint8_t> above_;
  bool has_row_above_ = false;
  // The end of `predicted_` that no image row has taken yet.
  std::span<const uint8_t> left_over_;
};

}  // namespace

std::unique_ptr<ICodec_ScanlineDecoder> NewFlateScanlineDecoder(std::span<const uint8_t> source,
                                                                int32_t width, int32_t height,
                                                                int32_t components,
                                                                int32_t bits_per_component,
                                                                KW_PredictorParameters parameters) {
  // Done before Predictor::From, so that the image's values pass through the same checks.
  if (parameters.colors == 0 || parameters.bits_per_component == 0 || parameters.columns == 0) {
    parameters = {parameters.predictor, components, bits_per_component, width};
  }
  const std::optional<Predictor> predictor = Predictor::From(parameters);
  if (!predictor) return nullptr;
  auto decoder = std::make_unique<CCodec_FlateScanlineDecoder>(source, *predictor);
  if (!decoder || !decoder->Create(width, height, components, bits_per_component)) return nullptr;
  return decoder;
}
