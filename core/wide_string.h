#pragma once

#include <cstdint>

#include "core/basic_string.h"
#include "core/byte_string.h"

// A copy-on-write UTF-16 string. See CKW_BasicString for most members. On Windows c_str() is an
// LPCWSTR and View() a std::wstring_view.
class CKW_WideString : public CKW_BasicString<CKW_WideString, KW_WChar> {
 public:
  using CKW_BasicString::CKW_BasicString;
  using CKW_BasicString::Find;

  constexpr CKW_WideString() = default;

  // The text up to its terminator, but no more than a non-negative `length`.
  static CKW_WideString FromText(const KW_WChar* text, int32_t length = -1);
  // Decodes from the system's ANSI code page.
  static CKW_WideString FromLocal(const char* bytes, int32_t length = -1);

  CKW_WideString& operator=(const KW_WChar* text) { return *this = CKW_WideStringView(text); }
  CKW_WideString& operator=(CKW_WideStringView text) {
    Assign(text);
    return *this;
  }
  // A null map stands for the system's ANSI code page.
  void ConvertFrom(const CKW_ByteString& bytes, const CKW_CodePageMap* map = nullptr);

  CKW_ByteString EncodeUtf8() const;

  // In a non-empty string an empty text is found at `start`.
  int32_t Find(CKW_WideStringView text, int32_t start = 0) const;
  // -1, 0 or 1, ignoring the case of ASCII letters.
  int CompareNoCase(CKW_WideStringView other) const;
};

inline CKW_WideString operator+(const CKW_WideString& first, const CKW_WideString& second) {
  return {CKW_WideStringView(first), CKW_WideStringView(second)};
}
