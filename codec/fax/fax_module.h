#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/scanline_decoder.h"
#include "core/object.h"
#include "core/owned_memory.h"

// The parameters of PDF's CCITTFaxDecode filter.
struct KW_FaxParameters {
  // Negative: T.6. Zero: one-dimensional T.4. Positive: T.4 with one- and two-dimensional rows.
  int32_t k = 0;
  bool end_of_line = false;
  bool byte_align = false;
  bool black_is_1 = false;
  // When not zero, these replace the image's width and height.
  int32_t columns = 0;
  int32_t rows = 0;
};

// CCITT fax coding (ITU-T T.4 and T.6). Unless `black_is_1` is set, a 1 bit is white.
class ICodec_FaxModule : public CKW_Object {
 public:
  virtual ~ICodec_FaxModule() = default;

  // Rows are padded to 32 bits. `source` must outlive the decoder. Damaged data ends a row early
  // and leaves its rest white.
  virtual std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(
      std::span<const uint8_t> source, int32_t width, int32_t height,
      const KW_FaxParameters& parameters) = 0;
  // Codes rows that lie `pitch` bytes apart in T.6, without an end-of-block code.
  virtual std::optional<KW_Buffer<uint8_t>> EncodeG4(std::span<const uint8_t> source, int32_t width,
                                                     int32_t height, int32_t pitch) = 0;
};

std::unique_ptr<ICodec_FaxModule> NewFaxModule();
