#pragma once

#include <cstdint>

#include "core/wide_char.h"

// Flags of KW_IntegerToText.
inline constexpr uint32_t kIntegerSigned = 1;
inline constexpr uint32_t kIntegerHexadecimal = 2;
inline constexpr uint32_t kIntegerUpperCase = 4;

// Enough room for the output of KW_IntegerToText and KW_FloatToText.
inline constexpr int kNumberTextCapacity = 32;

// Both return the number of bytes written; the text is not terminated in general.
int32_t KW_IntegerToText(uint32_t flags, int32_t value, char* output);
// The shortest text with six significant digits and at most six decimals, without an exponent.
// Magnitudes saturate at 2^31 - 1; a NaN gives "0".
int32_t KW_FloatToText(float value, char* output);

// An optional '-' and the decimal digits after it, wrapping at 32 bits; 0 for a null text.
int32_t KW_ParseInt(const char* text);
int32_t KW_ParseWideInt(const KW_WChar* text);
