#pragma once

#include <cstdint>

// Converts one CMYK colour to sRGB without a profile, by interpolating a fixed table.
void KW_CmykToRgb(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r, uint8_t* g, uint8_t* b);
