/*
 * Decodes grey values as a series of bit planes, each a generic region of the same size, and puts
 * the values together only when a row is read. The arithmetic and fax variants share one loop and
 * differ in how they fetch a plane.
 */
#include "codec/jbig2/grey_scale.h"

#include <algorithm>
#include <array>

namespace codec::jbig2 {
namespace {

constexpr uint32_t kEndOfBlockBytes = 3;

using EightValues = std::array<uint16_t, 8>;

// The bits of each byte, one to a value.
constexpr auto kSpreadBits = [] {
  std::array<EightValues, 256> table{};
  for (size_t byte = 0; byte < table.size(); ++byte) {
    // The leftmost pixel is the top bit, so 0xA0 gives 1, 0, 1 and five zeros.
    for (size_t i = 0; i < 8; ++i) table[byte][i] = byte >> (7 - i) & 1;
  }
  return table;
}();

template <class DecodePlane>
std::optional<GreyImage> DecodePlanes(const KW_Jbig2GreyScaleDecoder& grey, DecodePlane decode) {
  KW_Jbig2GenericRegionDecoder region(grey.environment,
                                      {.width = grey.width,
                                       .height = grey.height,
                                       .pixels = GenericTemplate::Nominal(grey.template_number),
                                       .skip = grey.skip});
  GreyImage image{Vector<KW_Jbig2Image>(grey.environment.module())};
  while (image.planes.size() < grey.bits_per_value) {
    std::optional<KW_Jbig2Image> plane = decode(region);
    if (!plane || !image.planes.Append(std::move(*plane))) return std::nullopt;
  }
  return image;
}

}  // namespace

void GreyImage::ReadRow(int32_t y, std::span<uint16_t> values) const {
  for (size_t byte = 0; byte < values.size() / 8; ++byte) {
    EightValues eight{};
    uint8_t binary = 0;
    for (const KW_Jbig2Image& plane : planes) {
      // Each plane is XORed with the binary bits of the one before, which undoes the Gray code for
      // eight pixels at once: coded bits 1, 1, 0 become 1, 0, 0, the value 4.
      binary ^= plane.Row(y)[byte];
      for (size_t i = 0; i < 8; ++i) eight[i] = eight[i] * 2 + kSpreadBits[binary][i];
    }
    std::ranges::copy(eight, &values[byte * 8]);
  }
}

std::optional<GreyImage> KW_Jbig2GreyScaleDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, ContextSpan contexts) const {
  return DecodePlanes(*this, [&](KW_Jbig2GenericRegionDecoder& region) {
    return region.DecodeWithArithmetic(decoder, contexts);
  });
}

std::optional<GreyImage> KW_Jbig2GreyScaleDecoder::DecodeWithMmr(KW_Jbig2BitStream& stream) const {
  return DecodePlanes(*this, [&](KW_Jbig2GenericRegionDecoder& region) {
    std::optional<KW_Jbig2Image> plane = region.DecodeWithMmr(stream);
    // Steps over the unread end-of-block code to the next plane. If the rows end at bit 13, this
    // goes to 16 and then 40, the byte boundary after a code in bits 13 to 36.
    stream.AlignToByte();
    stream.SkipBytes(kEndOfBlockBytes);
    return plane;
  });
}

}  // namespace codec::jbig2
