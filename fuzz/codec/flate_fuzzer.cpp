/*
 * Decodes the input in one go and again row by row with the same predictor, and checks that both
 * agree over the length they share.
 */
#include <algorithm>

#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  fuzz::Bytes input(data, size);
  const auto settings = fuzz::StreamSettings::TakeFrom(input);
  if (!settings) return 0;
  ICodec_FlateModule& flate = *harness.modules->flate_module();
  const KW_PredictorParameters predictor = settings->predictor();
  const auto whole =
      flate.DecodeFlateOrLzw(input, {.predictor = predictor, .estimated_size = settings->flags});
  const auto decoder =
      flate.CreateDecoder(input, settings->width, settings->height, 1, 8, predictor);
  if (!decoder) return 0;
  const std::vector<uint8_t> rows = fuzz::ReadRows(*decoder);

  // The two ways agree on whole rows of the predictor, if that has a shape of its own.
  const int32_t row_bits = predictor.colors * predictor.bits_per_component * predictor.columns;
  // The factors are signed bytes, so the product can be zero or negative, and a zero would end up
  // as the divisor below.
  if (!whole || row_bits <= 0) return 0;
  const size_t row_bytes = (row_bits + 7) / 8;
  // With 15 bytes to a row, 40 decoded bytes count as 30.
  const size_t common = std::min(rows.size(), whole->data.size() / row_bytes * row_bytes);
  fuzz::Check(std::equal(rows.begin(), rows.begin() + common, whole->data.begin()));
  return 0;
}
