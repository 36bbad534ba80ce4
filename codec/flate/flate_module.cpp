/*
 * Puts the Flate, LZW and predictor functions behind one interface. Whole streams are decompressed
 * first and then have their predictor undone in the same block, while image rows go to a scanline
 * decoder that does both row by row.
 */
#include "codec/flate/flate_module.h"

#include "codec/flate/flate_decoder.h"
#include "codec/flate/lzw_decoder.h"
#include "codec/flate/predictor.h"
#include "codec/flate/zlib_streams.h"

namespace {

class CCodec_FlateModule final : public ICodec_FlateModule {
 public:
  std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(
      std::span<const uint8_t> source, int32_t width, int32_t height, int32_t components,
      int32_t bits_per_component, const KW_PredictorParameters& predictor) override {
    return NewFlateScanlineDecoder(source, width, height, components, bits_per_component,
                                   predictor);
  }

  std::optional<KW_DecodedStream> DecodeFlateOrLzw(std::span<const uint8_t> source,
                                                   const KW_FlateOrLzwOptions& options) override {
    const std::optional<codec::Predictor> predictor = codec::Predictor::From(options.predictor);
    // Impossible predictor values fail here, before any work goes into decompression.
    if (!predictor) return std::nullopt;
    std::optional<KW_DecodedStream> stream = options.lzw
                                                 ? KW_DecodeLzw(source, options.early_change)
                                                 : KW_InflateWhole(source, options.estimated_size);
    if (!stream) return std::nullopt;
    // kNone takes neither branch. TIFF rows keep their length; PNG rows lose their filter byte, so
    // `data` gets shorter while source_bytes_used stays as it was.
    if (predictor->kind == codec::Predictor::Kind::kTiff) {
      KW_TiffPredictBuffer(*predictor, stream->data);
    } else if (predictor->kind == codec::Predictor::Kind::kPng) {
      // Needs the zero byte that both decoders leave behind the data, since a last row that is one
      // byte short reads it.
      KW_PngPredictBuffer(*predictor, stream->data);
    }
    return stream;
  }

  std::optional<KW_Buffer<uint8_t>> Encode(std::span<const uint8_t> source) override {
    return KW_DeflateWhole(source);
  }
};

}  // namespace

std::unique_ptr<ICodec_FlateModule> NewFlateModule() {
  return std::make_unique<CCodec_FlateModule>();
}
