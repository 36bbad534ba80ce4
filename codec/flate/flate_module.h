#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/scanline_decoder.h"
#include "core/object.h"
#include "core/owned_memory.h"

// The predictor entries among the decode parameters of a PDF stream.
struct KW_PredictorParameters {
  // 2 is the TIFF predictor; 10 and above mean PNG filters, named at the start of each row.
  int32_t predictor = 1;
  int32_t colors = 0;
  int32_t bits_per_component = 0;
  int32_t columns = 0;
};

struct KW_FlateOrLzwOptions {
  bool lzw = false;
  // LZW only: codes grow one code earlier than they need to.
  bool early_change = true;
  KW_PredictorParameters predictor = {};
  // Flate only: the likely size of the result, or 0.
  uint32_t estimated_size = 0;
};

struct KW_DecodedStream {
  // A zero byte follows the data in its block.
  KW_Buffer<uint8_t> data;
  int32_t source_bytes_used = 0;
};

// The Flate and LZW compressions of PDF streams. Damaged Flate data is no failure: it yields its
// good prefix.
class ICodec_FlateModule : public CKW_Object {
 public:
  virtual ~ICodec_FlateModule() = default;

  // Decodes Flate data, which must outlive the decoder, into unpadded rows; they are zero where the
  // data ends. The predictor takes the image's shape when any of its own three values is 0.
  virtual std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(
      std::span<const uint8_t> source, int32_t width, int32_t height, int32_t components,
      int32_t bits_per_component, const KW_PredictorParameters& predictor = {}) = 0;
  // Nothing for damaged or empty LZW data, for impossible predictor values, and without memory.
  virtual std::optional<KW_DecodedStream> DecodeFlateOrLzw(
      std::span<const uint8_t> source, const KW_FlateOrLzwOptions& options = {}) = 0;
  // Compresses to the zlib format.
  virtual std::optional<KW_Buffer<uint8_t>> Encode(std::span<const uint8_t> source) = 0;
};

std::unique_ptr<ICodec_FlateModule> NewFlateModule();
