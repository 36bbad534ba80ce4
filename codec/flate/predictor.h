#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/flate/flate_module.h"

namespace codec {

// Predictor parameters that have been checked.
struct Predictor {
  enum class Kind { kNone, kTiff, kPng };

  // Nothing for negative values, a row that is too long, and TIFF samples of more than 32 bits.
  static std::optional<Predictor> From(const KW_PredictorParameters& parameters);

  Kind kind = Kind::kNone;
  int32_t colors = 0;
  int32_t bits = 0;
  int32_t columns = 0;
  // Without the filter type that starts a PNG row.
  size_t row_bytes = 0;
};

// Undoes the filter named by the first of `raw`'s row_bytes + 1 bytes. `above` is the previous
// result, or null for the first row. `dest` may overlap `raw` if it starts no later.
void KW_PngPredictRow(const Predictor& predictor, const uint8_t* raw, const uint8_t* above,
                      uint8_t* dest);
// Replaces filtered rows by plain ones. The last row may lack one byte, for which the zero behind
// `data` stands in; a shorter one is dropped. A zero follows the result too.
void KW_PngPredictBuffer(const Predictor& predictor, KW_Buffer<uint8_t>& data);

// Undoes horizontal differencing (TIFF 6.0, section 14) in row_bytes bytes.
void KW_TiffPredictRow(const Predictor& predictor, uint8_t* row);
// The same in every whole row.
void KW_TiffPredictBuffer(const Predictor& predictor, std::span<uint8_t> data);

}  // namespace codec
