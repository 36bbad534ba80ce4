#pragma once

#include <memory>

#include "core/geometry.h"
#include "graphics/bitmap/dib_bitmap.h"

// A 1-bit bitmap as it looks in the unit square under `matrix`, in an upright bitmap around it that
// keeps the source's resolution. Outside the image a mask is clear and any other bitmap set. Null
// for a singular matrix or when memory runs out.
std::unique_ptr<CKW_DIBitmap> KW_TransformMonoBitmap(const CKW_AffineMatrix& matrix,
                                                     const CKW_DIBSource& source);
