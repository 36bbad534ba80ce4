/*
 * Scales and rounds a matrix to fixed point: 8 bits turn 0.5 into 128.
 */
#include "graphics/fixed_matrix.h"

void CKW_FixedMatrix::SetFromMatrix(const CKW_AffineMatrix& matrix, int32_t bits) {
  // The mask keeps the shift below 32.
  one = 1 << (bits & 31);
  const auto unit = static_cast<float>(one);
  a = KW_Round(unit * matrix.a);
  b = KW_Round(unit * matrix.b);
  c = KW_Round(unit * matrix.c);
  d = KW_Round(unit * matrix.d);
  e = KW_Round(unit * matrix.e);
  f = KW_Round(unit * matrix.f);
}
