#pragma once

#include <cstdint>

#include "core/geometry.h"

// An affine matrix in fixed point: x' = (a*x + c*y + e) / one, y' = (b*x + d*y + f) / one.
struct CKW_FixedMatrix {
  // Rounds each entry to `bits` fraction bits.
  void SetFromMatrix(const CKW_AffineMatrix& matrix, int32_t bits);

  int32_t a = 1;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 1;
  int32_t e = 0;
  int32_t f = 0;
  int32_t one = 1;
};
