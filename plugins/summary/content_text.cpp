/*
 * Writes numbers, colours and names as PDF content text and changes the colours set in existing
 * content. RecolorContent cuts the content into tokens with FirstToken and copies them across,
 * replacing only the operands of matching colour operators. Literal strings, comments and inline
 * image data are single tokens, so that nothing inside them is taken for an operator.
 */
#include "plugins/summary/content_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace summary {
namespace {

constexpr int kDecimals = 4;
constexpr int kSignificantDigits = 6;

std::string ToText(double number, std::chars_format format, int precision) {
  // Room for the longest double in fixed form: a sign, 309 digits, a point and four decimals make
  // 315 characters, and the buffer has 320.
  char buffer[std::numeric_limits<double>::max_exponent10 + 2 * kSignificantDigits];
  const double finite = std::isfinite(number) ? number : 0;
  return {buffer, std::to_chars(buffer, std::end(buffer), finite, format, precision).ptr};
}

bool IsWhiteSpace(char c) {
  return c == '\0' || std::string_view(" \t\r\n\f").find(c) != std::string_view::npos;
}

bool IsRegular(char c) {
  return !IsWhiteSpace(c) && std::string_view("()<>[]{}/%").find(c) == std::string_view::npos;
}

bool IsNumber(std::string_view token) {
  return token.find_first_not_of("0123456789.+-") == std::string_view::npos;
}

// Expects "(" first. Inner pairs are counted and an escaped character is skipped, so "(a(b)\))" is
// one string of 8 characters. An unclosed string takes all the rest.
size_t LiteralStringLength(std::string_view content) {
  int depth = 0;
  for (size_t index = 0; index < content.size(); ++index) {
    if (content[index] == '\\') {
      ++index;
    } else if (content[index] == '(') {
      ++depth;
    } else if (content[index] == ')' && --depth == 0) {
      return index + 1;
    }
  }
  return content.size();
}

// From "ID" up to the "EI" that ends the image's data.
size_t InlineImageLength(std::string_view content) {
  // The search starts past "ID", so there is a character before each match to test. "EI" counts
  // only as a word of its own, since image bytes may contain the two letters.
  for (size_t at = content.find("EI", 2); at != content.npos; at = content.find("EI", at + 1)) {
    const bool ends_token = at + 2 == content.size() || IsWhiteSpace(content[at + 2]);
    if (IsWhiteSpace(content[at - 1]) && ends_token) return at;
  }
  return content.size();
}

// The token, comment or single separator at the start of `content`, which is not empty.
std::string_view FirstToken(std::string_view content) {
  const char first = content.front();
  if (first == '(') return content.substr(0, LiteralStringLength(content));
  if (first == '%') return content.substr(0, content.find_first_of("\r\n"));
  if (first != '/' && !IsRegular(first)) return content.substr(0, 1);
  // The first character is taken untested, which keeps the slash in a name and makes the word at
  // least one character long; with an empty token RecolorContent would never end.
  const std::string_view word(content.begin(),
                              std::find_if_not(content.begin() + 1, content.end(), IsRegular));
  return word == "ID" ? content.substr(0, InlineImageLength(content)) : word;
}

bool SetsColor(std::string_view token, size_t components) {
  return (components == 1 && (token == "G" || token == "g")) ||
         (components == 3 && (token == "RG" || token == "rg")) ||
         (components == 4 && (token == "K" || token == "k"));
}

}  // namespace

std::string FormatPdfNumber(double number) {
  std::string text = ToText(number, std::chars_format::fixed, kDecimals);
  // Fixed format writes four decimals, so only zeros behind the point are removed: "100.0000"
  // becomes "100." and then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// 1234567 is first written as "1.23457e+06" and ends as "1234567"; 0.00001 is first "1e-05" and
// ends as "0".
std::string FormatTextNumber(float number) {
  std::string text = ToText(number, std::chars_format::general, kSignificantDigits);
  // PDF has no exponents.
  return text.find('e') == std::string::npos ? text : FormatPdfNumber(number);
}

std::string Operands(std::span<const float> numbers) {
  std::string text;
  for (const float number : numbers) {
    if (!text.empty()) text += ' ';
    text += FormatPdfNumber(number);
  }
  return text;
}

std::string Operands(std::initializer_list<float> numbers) {
  return Operands(std::span(numbers.begin(), numbers.size()));
}

std::string Operands(const Matrix& matrix) {
  return Operands({matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f});
}

std::string ColorOperands(Color color) {
  const auto component = [color](int shift) {
    return static_cast<float>(color >> shift & 0xFF) / 255;
  };
  return Operands({component(0), component(8), component(16)});
}

std::string NameOperand(std::string_view name) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string text = "/";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte <= '~' && c != '#' && IsRegular(c)) {
      text += c;
    } else {
      text += {'#', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
  }
  return text;
}

// The number of components selects the operators: given 0 0 1, "1 0 0 rg" becomes "0 0 1 rg",
// while "0 g" stays as it is.
std::string RecolorContent(std::string_view content, std::span<const float> color) {
  std::string result;
  // Where, in the result, the run of numbers before the current token starts.
  size_t operands_start = std::string::npos;
  while (!content.empty()) {
    const std::string_view token = FirstToken(content);
    content.remove_prefix(token.size());
    if (IsNumber(token)) {
      // npos is the largest value, so the minimum takes the position of the first number and keeps
      // it for those that follow.
      operands_start = std::min(operands_start, result.size());
    } else if (!IsWhiteSpace(token.front()) && token.front() != '%') {
      if (operands_start != std::string::npos && SetsColor(token, color.size())) {
        // Cuts off the old operands, which were already copied, with the blanks and comments
        // between them.
        result.resize(operands_start);
        result += Operands(color) + ' ';
      }
      operands_start = std::string::npos;
    }
    result += token;
  }
  return result;
}

}  // namespace summary
