#include "testbed/editor/pdf/syntax.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QUtil.hh>
#include <span>

namespace editor::pdf {
namespace {

constexpr std::string_view kUtf16Mark = "\xFE\xFF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";  // Not allowed, but written by some.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

struct ColorOperator {
  std::string_view fill, stroke;
  size_t component_count;
};
constexpr ColorOperator kColorOperators[] = {{"g", "G", 1}, {"rg", "RG", 3}, {"k", "K", 4}};

DefaultAppearance::Color ReadColor(std::span<const Token> operands) {
  const auto component = [&](size_t index) {
    return std::clamp(std::strtod(operands[index].getValue().c_str(), nullptr), 0.0, 1.0);
  };
  DefaultAppearance::Color color{.component_count = static_cast<int>(operands.size())};
  for (size_t channel = 0; channel < 3; ++channel) {
    double level = component(operands.size() == 1 ? 0 : channel);
    if (operands.size() == 4) level = 1 - std::min(1.0, level + component(3));
    color.rgb = color.rgb << 8 | static_cast<uint32_t>(std::lround(level * 255));
  }
  return color;
}

void Apply(std::string_view name, std::span<const Token> operands, DefaultAppearance& appearance) {
  if (name == "Tf" && operands.size() >= 2) {
    const Token& font = operands.last(2).front();
    if (font.getType() == QPDFTokenizer::tt_name) appearance.font_name = font.getValue().substr(1);
  }
  for (const auto& [fill, stroke, component_count] : kColorOperators) {
    if (operands.size() < component_count) continue;
    if (name == fill) appearance.fill = ReadColor(operands.last(component_count));
    if (name == stroke) appearance.stroke = ReadColor(operands.last(component_count));
  }
}

}  // namespace

std::vector<Token> Tokenize(const std::string& text) {
  const auto input = std::make_shared<BufferInputSource>("text", text);
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();
  std::vector<Token> tokens;
  for (;;) {
    Token token = tokenizer.readToken(input, "text", /*allow_bad=*/true);
    if (token.getType() == QPDFTokenizer::tt_eof) return tokens;
    tokens.push_back(std::move(token));
  }
}

std::u16string FromUtf16BigEndian(std::string_view bytes) {
  std::u16string text;
  for (; bytes.size() >= 2; bytes.remove_prefix(2)) {
    text += static_cast<char16_t>(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
  }
  return text;
}

std::string ToUtf16BigEndian(char16_t unit) {
  return {static_cast<char>(unit >> 8), static_cast<char>(unit)};
}

std::u16string DecodeText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16Mark)) return FromUtf16BigEndian(bytes.substr(kUtf16Mark.size()));
  if (bytes.starts_with(kLittleEndianMark)) {
    std::u16string text = FromUtf16BigEndian(bytes.substr(kLittleEndianMark.size()));
    for (char16_t& unit : text) unit = std::rotl<uint16_t>(unit, 8);
    return text;
  }
  const std::string utf8 = bytes.starts_with(kUtf8Mark)
                               ? std::string(bytes.substr(kUtf8Mark.size()))
                               : QUtil::pdf_doc_to_utf8(std::string(bytes));
  return DecodeText(QUtil::utf8_to_utf16(utf8));
}

std::string HexOperand(const std::string& bytes) { return "<" + QUtil::hex_encode(bytes) + ">"; }

std::string LiteralOperand(const std::string& bytes) {
  std::string operand = "(";
  for (const char byte : bytes) {
    if (byte == '(' || byte == ')' || byte == '\\' || byte == '\r') operand += '\\';
    operand += byte == '\r' ? 'r' : byte;
  }
  return operand + ")";
}

DefaultAppearance ParseDefaultAppearance(const std::string& text) {
  DefaultAppearance appearance;
  std::vector<Token> operands;
  for (Token& token : Tokenize(text)) {
    if (token.getType() == QPDFTokenizer::tt_word) {
      Apply(token.getValue(), operands, appearance);
      operands.clear();
    } else {
      operands.push_back(std::move(token));
    }
  }
  return appearance;
}

}  // namespace editor::pdf
