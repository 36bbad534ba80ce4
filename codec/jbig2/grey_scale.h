#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/jbig2/generic_region.h"
#include "codec/jbig2/vector.h"

namespace codec::jbig2 {

// Grey values, kept as the bit planes in which they were coded.
struct GreyImage {
  // `values` has the image's width, rounded up to whole bytes of a plane.
  void ReadRow(int32_t y, std::span<uint16_t> values) const;

  // Gray-coded, the most significant first.
  Vector<KW_Jbig2Image> planes;
};

// The grey-scale image decoding procedure of T.88 Annex C.
struct KW_Jbig2GreyScaleDecoder {
  std::optional<GreyImage> DecodeWithArithmetic(KW_Jbig2ArithDecoder& decoder,
                                                ContextSpan contexts) const;
  std::optional<GreyImage> DecodeWithMmr(KW_Jbig2BitStream& stream) const;

  Environment& environment;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t bits_per_value = 1;  // At most 16.
  uint8_t template_number = 0;
  // Marks the values that are 0 without being coded; for arithmetic coding only.
  const KW_Jbig2Image* skip = nullptr;
};

}  // namespace codec::jbig2
