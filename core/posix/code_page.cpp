#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <memory>
#include <string>

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

std::string EncodingName(uint32_t code_page) {
  return code_page == kAnsiCodePage ? "UTF-8" : "CP" + std::to_string(code_page);
}

// As on Windows, what cannot be converted becomes a question mark.
template <class From, class To>
int32_t Convert(const char* from, const char* to, CKW_StringView<From> text, To* output) {
  const iconv_t opened = iconv_open(to, from);
  if (reinterpret_cast<intptr_t>(opened) == -1) return 0;
  const std::unique_ptr<void, decltype(&iconv_close)> converter(opened, iconv_close);

  char* input = reinterpret_cast<char*>(const_cast<From*>(text.data()));
  size_t input_left = text.Bytes().size();
  size_t length = 0;
  while (input_left > 0) {
    To piece[256];
    char* piece_end = reinterpret_cast<char*>(piece);
    size_t room = sizeof piece - sizeof(To);
    const size_t result = iconv(converter.get(), &input, &input_left, &piece_end, &room);
    To* end = reinterpret_cast<To*>(piece_end);
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      *end++ = '?';
      input += sizeof(From);
      input_left -= sizeof(From);
    }
    if (output) std::copy(piece, end, output + length);
    length += end - piece;
  }
  return CheckedCast<int32_t>(length).value_or(0);
}

}  // namespace

int32_t KWCRT_BytesToWide(uint32_t code_page, CKW_ByteStringView bytes, KW_WChar* output, int32_t) {
  return Convert(EncodingName(code_page).c_str(), kUtf16, bytes, output);
}

int32_t KWCRT_WideToBytes(uint32_t code_page, CKW_WideStringView text, char* output, int32_t) {
  return Convert(kUtf16, EncodingName(code_page).c_str(), text, output);
}
