/*
 * Redraws a 1-bit image under a matrix by visiting the pixels of the result and fetching the
 * source pixel for each, so the result has no holes. KW_TransformMonoBitmap chooses the scale and
 * the upright bounds, ResultToSource inverts the mapping into fixed point, and Resample steps
 * through it row by row.
 */
#include "graphics/device/mono_transform.h"

#include <algorithm>
#include <cmath>

#include "graphics/bitmap/bitmap_view.h"
#include "graphics/device/drawing_arguments.h"
#include "graphics/fixed_matrix.h"

namespace {

constexpr int kFractionBits = 8;

// From a pixel of the result, which covers `bounds`, back to the source's pixel.
CKW_FixedMatrix ResultToSource(const CKW_AffineMatrix& scaled, const CKW_Rect& bounds,
                               const CKW_DIBSource& source) {
  // Source pixel (x, y) goes to (x / width, 1 - y / height), which puts the first row at the top
  // of the unit square, where y is 1.
  CKW_AffineMatrix forward{1.0f / source.GetWidth(), 0, 0, -1.0f / source.GetHeight(), 0, 1};
  forward.Concat(scaled);
  // Result pixels count from the corner of `bounds`, so the mapping must be moved there before it
  // is inverted.
  forward.Translate(-static_cast<float>(bounds.left), -static_cast<float>(bounds.top));
  CKW_AffineMatrix backward;
  backward.SetReverse(forward);
  CKW_FixedMatrix fixed;
  fixed.SetFromMatrix(backward, kFractionBits);
  return fixed;
}

void Resample(const CKW_DIBitmap& source, const CKW_FixedMatrix& to_source, CKW_DIBitmap& result) {
  constexpr int64_t kOne = 1 << kFractionBits;
  const uint8_t background = source.IsMask() ? 0x00 : 0xFF;
  for (int32_t row = 0; row < result.GetHeight(); ++row) {
    uint8_t* const out = result.GetWritableRow(row);
    std::fill_n(out, result.GetPitch(), background);
    // Half a unit is added so that the division below rounds to the nearest: 2.75 is 704, and (704
    // + 128) / 256 is 3. The products are 64-bit, as a coefficient times a row may exceed 32 bits.
    int64_t x = int64_t{to_source.c} * row + to_source.e + kOne / 2;
    int64_t y = int64_t{to_source.d} * row + to_source.f + kOne / 2;
    for (int32_t column = 0; column < result.GetWidth();
         ++column, x += to_source.a, y += to_source.b) {
      const int64_t source_x = x / kOne;
      const int64_t source_y = y / kOne;
      // Pixels that map outside the source keep the background laid down above.
      if (!RangeFits(source_x, 1, source.GetWidth()) ||
          !RangeFits(source_y, 1, source.GetHeight())) {
        continue;
      }
      const uint8_t* const in = source.GetRowData(static_cast<int32_t>(source_y));
      SetBit(out, column, GetBit(in, static_cast<int32_t>(source_x)));
    }
  }
}

}  // namespace

std::unique_ptr<CKW_DIBitmap> KW_TransformMonoBitmap(const CKW_AffineMatrix& matrix,
                                                     const CKW_DIBSource& source) {
  if (IsSingular(matrix) || source.GetBpp() != 1) return nullptr;
  const CKW_BitmapView view(source);
  const float pixels = static_cast<float>(source.GetWidth()) * source.GetHeight();
  // Scales the image to about as many pixels as the source has: 200 by 100 pixels over an area of
  // 50 give sqrt(20000 / 50) = 20 pixels per unit.
  const float resolution = std::sqrt(pixels / matrix.GetUnitArea());
  if (!view.Get() || !std::isfinite(resolution)) return nullptr;

  CKW_AffineMatrix scaled = matrix;
  scaled.Scale(resolution, resolution);
  const CKW_Rect bounds = scaled.GetUnitRect().GetOuterRect();
  auto result = CKW_DIBitmap::New(bounds.Width(), bounds.Height(), source.GetFormat());
  if (!result || !result->SetPalette(source.GetPalette())) return nullptr;
  Resample(*view.Get(), ResultToSource(scaled, bounds, source), *result);
  return result;
}
