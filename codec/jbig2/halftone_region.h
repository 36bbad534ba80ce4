#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/jbig2/arith_decoder.h"
#include "codec/jbig2/environment.h"

namespace codec::jbig2 {

// Where the patterns go. The origin and the step along a row are in 1/256 pixel.
struct HalftoneGrid {
  int64_t X(int32_t column, int32_t row) const {
    return (origin_x + int64_t{row} * step_y + int64_t{column} * step_x) >> 8;
  }
  int64_t Y(int32_t column, int32_t row) const {
    return (origin_y + int64_t{row} * step_x - int64_t{column} * step_y) >> 8;
  }

  int32_t columns = 0;
  int32_t rows = 0;
  int32_t origin_x = 0;
  int32_t origin_y = 0;
  uint16_t step_x = 0;
  uint16_t step_y = 0;
};

// The halftone region decoding procedure of T.88 6.6.
struct KW_Jbig2HalftoneDecoder {
  std::optional<KW_Jbig2Image> DecodeWithArithmetic(KW_Jbig2ArithDecoder& decoder,
                                                    ContextSpan contexts) const;
  std::optional<KW_Jbig2Image> DecodeWithMmr(KW_Jbig2BitStream& stream) const;

  Environment& environment;
  int32_t width = 0;
  int32_t height = 0;
  // From 1 to 65536, all of one size.
  std::span<const KW_Jbig2Image> patterns;
  HalftoneGrid grid;
  uint8_t template_number = 0;
  // Whether cells outside the region are left out of the data.
  bool skip_outside = false;
  KW_Jbig2ComposeOp op = KW_Jbig2ComposeOp::kOr;
  bool default_pixel = false;
};

}  // namespace codec::jbig2
