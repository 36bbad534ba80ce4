#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr int kBuiltinFontCount = 16;

using BuiltinFontTable = std::array<std::span<const uint8_t>, kBuiltinFontCount>;

// The fourteen standard fonts in the order of `KW_StandardFontNames`, then the serif and the sans
// font with weight and width axes. make_fonts.py writes the definition.
extern const BuiltinFontTable kBuiltinFontPrograms;
