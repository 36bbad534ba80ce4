/*
 * Wide string members that convert, search or compare, resting on the string views, the code page
 * maps and the UTF-8 converters.
 */
#include "core/wide_string.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/utf8.h"

CKW_WideString CKW_WideString::FromText(const KW_WChar* text, int32_t length) {
  return CKW_WideStringView::UpToTerminator(text, length);
}

CKW_WideString CKW_WideString::FromLocal(const char* bytes, int32_t length) {
  CKW_WideString text;
  text.ConvertFrom(CKW_ByteString(bytes, length));
  return text;
}

void CKW_WideString::ConvertFrom(const CKW_ByteString& bytes, const CKW_CodePageMap* map) {
  if (!map) map = KW_GetCodePageMap(kAnsiCodePage);
  *this = map->ByteToWide(map, bytes);
}

CKW_ByteString CKW_WideString::EncodeUtf8() const { return KW_EncodeUtf8(*this); }

int32_t CKW_WideString::Find(CKW_WideStringView text, int32_t start) const {
  // A negative start must not reach the view, where it would turn into a huge unsigned position.
  return IsEmpty() || start < 0 ? -1 : IndexOrNone(View().find(text.View(), start));
}

int CKW_WideString::CompareNoCase(CKW_WideStringView other) const {
  // Compares unit by unit, and a text that runs out first is the smaller: "ab" against "ABC" gives
  // -1.
  const auto order = std::lexicographical_compare_three_way(
      begin(), end(), other.begin(), other.end(),
      [](KW_WChar a, KW_WChar b) { return ToLowerAscii(a) <=> ToLowerAscii(b); });
  return (order > 0) - (order < 0);
}
