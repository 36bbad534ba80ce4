#pragma once

#include <cstdint>

#include "graphics/composite/row_compositor.h"

// The SSE2 loop for a rule, with exactly the results of the plain one; null when there is none.
// Normal and Multiply onto opaque RGB have one, and Normal onto ARGB.
RowCompositor::VectorLoop SelectSse2Loop(const RowRule& rule);

// dest[i] = first[i] * second[i] / 255
void MultiplyCoverage(uint8_t* dest, const uint8_t* first, const uint8_t* second, int32_t count);
