#include "core/number_text.h"

#include <charconv>
#include <cmath>

#include "core/geometry.h"

namespace {

// A float is scaled by ten until it has six digits or six decimals.
constexpr int32_t kSmallestWithSixDigits = 100000;
constexpr int32_t kLargestScale = 1000000;

template <class Char>
int32_t ParseInt(const Char* text) {
  if (!text) return 0;
  const bool negative = *text == '-';
  if (negative) ++text;
  uint32_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
  return static_cast<int32_t>(negative ? 0 - value : value);
}

}  // namespace

int32_t KW_IntegerToText(uint32_t flags, int32_t value, char* output) {
  const int64_t number = (flags & kIntegerSigned) ? value : int64_t{static_cast<uint32_t>(value)};
  const int base = (flags & kIntegerHexadecimal) ? 16 : 10;
  char text[kNumberTextCapacity];
  const auto length =
      static_cast<int32_t>(std::to_chars(text, std::end(text), number, base).ptr - text);
  for (int32_t i = 0; i < length; ++i) {
    const bool capitalize = (flags & kIntegerUpperCase) && text[i] >= 'a';
    output[i] = capitalize ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
  }
  return length;
}

int32_t KW_FloatToText(float value, char* output) {
  const float magnitude = std::fabs(value);
  int32_t scale = 1;
  int32_t scaled = KW_Round(magnitude);
  while (scaled < kSmallestWithSixDigits && scale < kLargestScale) {
    scale *= 10;
    scaled = KW_Round(magnitude * static_cast<float>(scale));
  }

  output[1] = '\0';
  int32_t length = 0;
  if (value < 0 && scaled != 0) output[length++] = '-';
  length += KW_IntegerToText(0, scaled / scale, output + length);
  int32_t fraction = scaled % scale;
  if (fraction != 0) output[length++] = '.';
  for (; fraction != 0; fraction %= scale) {
    scale /= 10;
    output[length++] = static_cast<char>('0' + fraction / scale);
  }
  return length;
}

int32_t KW_ParseInt(const char* text) { return ParseInt(text); }

int32_t KW_ParseWideInt(const KW_WChar* text) { return ParseInt(text); }
