#include "core/byte_string.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/utf8.h"

CKW_ByteString CKW_ByteString::FromUnicode(const KW_WChar* text, int32_t length) {
  return FromUnicode(CKW_WideString(text, length));
}

CKW_ByteString CKW_ByteString::FromUnicode(const CKW_WideString& text) {
  CKW_ByteString bytes;
  bytes.ConvertFrom(text);
  return bytes;
}

CKW_ByteString CKW_ByteString::FormatInteger(int32_t value, uint32_t flags) {
  char text[kNumberTextCapacity];
  return {text, KW_IntegerToText(flags, value, text)};
}

void CKW_ByteString::ConvertFrom(const CKW_WideString& text, const CKW_CodePageMap* map) {
  if (!map) map = KW_GetCodePageMap(kAnsiCodePage);
  *this = map->WideToByte(map, text);
}

CKW_WideString CKW_ByteString::DecodeUtf8() const { return KW_DecodeUtf8(*this); }

int32_t CKW_ByteString::Find(CKW_ByteStringView pattern, int32_t start) const {
  if (start < 0 || start > GetLength()) return -1;
  const char* match =
      KW_FindBytes(c_str() + start, GetLength() - start, pattern.data(), pattern.GetLength());
  return match ? static_cast<int32_t>(match - c_str()) : -1;
}

int CKW_ByteString::Compare(CKW_ByteStringView other) const {
  return std::clamp(View().compare(other.View()), -1, 1);
}

bool CKW_ByteString::EqualNoCase(CKW_ByteStringView other) const {
  return std::ranges::equal(View(), other.View(), {}, ToLowerAscii<char>, ToLowerAscii<char>);
}

const char* KW_FindBytes(const char* data, int32_t length, const char* pattern,
                         int32_t pattern_length) {
  if (pattern_length <= 0 || pattern_length > length) return nullptr;
  const size_t position = std::string_view(data, length).find(pattern, 0, pattern_length);
  return position == std::string_view::npos ? nullptr : data + position;
}
