// The text of content streams.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "plugins/summary/color.h"
#include "plugins/summary/editor.h"

namespace summary {

// Four decimals at most, without trailing zeros. What is not a finite number is written as 0.
std::string FormatPdfNumber(double number);
// Six significant digits, as the operands of text operators have.
std::string FormatTextNumber(float number);

// Numbers joined by blanks.
std::string Operands(std::span<const float> numbers);
std::string Operands(std::initializer_list<float> numbers);
std::string Operands(const Matrix& matrix);
std::string ColorOperands(Color color);

// A slash and the name, with #xx escapes for every byte that could end it (ISO 32000-1, 7.3.5).
std::string NameOperand(std::string_view name);

// Gives the colour operators of the colour's own space (grey, RGB or CMYK, by its number of
// components) that colour. Strings, names, comments and inline images are left alone.
std::string RecolorContent(std::string_view content, std::span<const float> color);

}  // namespace summary
