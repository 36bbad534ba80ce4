// The small languages inside PDF objects: text strings, operands and operators.
#pragma once

#include <cstdint>
#include <optional>
#include <qpdf/QPDFTokenizer.hh>
#include <string>
#include <string_view>
#include <vector>

namespace editor::pdf {

using Token = QPDFTokenizer::Token;

// The tokens of a content stream or a CMap.
std::vector<Token> Tokenize(const std::string& text);

std::u16string FromUtf16BigEndian(std::string_view bytes);
std::string ToUtf16BigEndian(char16_t unit);

// A text string in any of its encodings (ISO 32000-1, 7.9.2.2).
std::u16string DecodeText(std::string_view bytes);

std::string HexOperand(const std::string& bytes);
std::string LiteralOperand(const std::string& bytes);

// What a "DA" text sets; of several settings the last holds.
struct DefaultAppearance {
  struct Color {
    uint32_t rgb = 0;  // 0xRRGGBB
    int component_count = 0;
  };
  std::optional<Color> fill;
  std::optional<Color> stroke;
  std::string font_name;
};
DefaultAppearance ParseDefaultAppearance(const std::string& text);

}  // namespace editor::pdf
