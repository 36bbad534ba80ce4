#pragma once

#include <cstdint>

#include "graphics/bitmap/color.h"

struct KW_IccTransform;

// A drawing colour as ARGB, through `transform` when there is one. The alpha of a CMYK colour is
// bits 16 to 23 of `alpha_flag`, or bits 0 to 7 when the word's top byte is set.
KW_ArgbColor KW_ResolveColor(uint32_t color, int32_t alpha_flag, KW_IccTransform* transform);
