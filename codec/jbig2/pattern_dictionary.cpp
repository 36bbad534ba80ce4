/*
 * Decodes a pattern dictionary as one wide bitmap and cuts it into equal tiles, one for each grey
 * value. Both public methods build the same generic region decoder with CollectiveBitmap, run it
 * with their own coding, and pass the result to Split. A failure at any step gives no dictionary
 * instead of a partial one.
 */
#include "codec/jbig2/pattern_dictionary.h"

namespace codec::jbig2 {
namespace {

// The price of keeping a pattern, apart from its pixels.
constexpr uint64_t kPatternWork = 128;

// The patterns are coded side by side, each with the one before it in its context.
KW_Jbig2GenericRegionDecoder CollectiveBitmap(const KW_Jbig2PatternDictDecoder& dictionary) {
  GenericTemplate pixels = GenericTemplate::Nominal(dictionary.template_number);
  // Puts the first adaptive pixel one pattern to the left, on the same spot of the neighbouring
  // tile.
  pixels.adaptive[0] = {-dictionary.pattern_width, 0};
  // Grey values run from 0 to largest_grey, hence the added one: width 8 and largest_grey 3 give
  // 32 columns. The largest case, 255 * 65536, still fits in 32 bits.
  const int32_t width = dictionary.pattern_width * (dictionary.largest_grey + 1);
  return {dictionary.environment, {width, dictionary.pattern_height, pixels}};
}

std::optional<KW_Jbig2PatternDictionary> Split(const KW_Jbig2PatternDictDecoder& dictionary,
                                               const std::optional<KW_Jbig2Image>& collective) {
  if (!collective || collective->empty()) return std::nullopt;
  Environment& environment = dictionary.environment;
  const int32_t width = dictionary.pattern_width;
  const int32_t height = dictionary.pattern_height;
  const uint32_t count = dictionary.largest_grey + 1;
  Vector<KW_Jbig2Image> patterns(environment.module());
  // Work is charged and room reserved for the full count before the first tile is copied.
  if (!environment.Spend(count * (kPatternWork + Environment::DrawingWork(width, height))) ||
      !patterns.Reserve(count)) {
    return std::nullopt;
  }
  for (int32_t x = 0; x < collective->width(); x += width) {
    auto pattern = collective->ExtractArea(environment.module(), x, 0, width, height);
    if (!pattern || !patterns.Append(std::move(*pattern))) return std::nullopt;
  }
  return KW_Jbig2PatternDictionary{std::move(patterns)};
}

}  // namespace

std::optional<KW_Jbig2PatternDictionary> KW_Jbig2PatternDictDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, ContextSpan contexts) const {
  return Split(*this, CollectiveBitmap(*this).DecodeWithArithmetic(decoder, contexts));
}

std::optional<KW_Jbig2PatternDictionary> KW_Jbig2PatternDictDecoder::DecodeWithMmr(
    KW_Jbig2BitStream& stream) const {
  return Split(*this, CollectiveBitmap(*this).DecodeWithMmr(stream));
}

}  // namespace codec::jbig2
