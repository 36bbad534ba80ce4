#pragma once

#include <cstdint>
#include <span>

#include "core/basic_string.h"
#include "core/number_text.h"

class CKW_WideString;
struct CKW_CodePageMap;

// A copy-on-write string of bytes, which may include zeros. See CKW_BasicString for most members.
class CKW_ByteString : public CKW_BasicString<CKW_ByteString, char> {
 public:
  using CKW_BasicString::CKW_BasicString;
  using CKW_BasicString::Find;

  constexpr CKW_ByteString() = default;
  // A length of 0 or less gives the empty string.
  template <std::same_as<uint8_t> Byte>
  CKW_ByteString(const Byte* bytes, int32_t length) {
    Load(bytes, length);
  }

  // Encodes in the system's ANSI code page.
  static CKW_ByteString FromUnicode(const KW_WChar* text, int32_t length = -1);
  static CKW_ByteString FromUnicode(const CKW_WideString& text);
  // `flags` are those of KW_IntegerToText.
  static CKW_ByteString FormatInteger(int32_t value, uint32_t flags = kIntegerSigned);

  CKW_ByteString& operator=(const char* text) { return *this = CKW_ByteStringView(text); }
  CKW_ByteString& operator=(CKW_ByteStringView text) {
    Assign(text);
    return *this;
  }
  void Load(const uint8_t* bytes, int32_t length) { Assign({bytes, length}); }
  // A null map stands for the system's ANSI code page.
  void ConvertFrom(const CKW_WideString& text, const CKW_CodePageMap* map = nullptr);

  std::span<const uint8_t> Bytes() const { return CKW_ByteStringView(*this).Bytes(); }
  CKW_WideString DecodeUtf8() const;

  // An empty pattern is never found.
  int32_t Find(CKW_ByteStringView pattern, int32_t start = 0) const;
  // -1, 0 or 1, the bytes taken as unsigned.
  int Compare(CKW_ByteStringView other) const;
  // Ignores the case of ASCII letters.
  bool EqualNoCase(CKW_ByteStringView other) const;
};

// The first occurrence of the pattern, or null. An empty pattern is never found.
const char* KW_FindBytes(const char* data, int32_t length, const char* pattern,
                         int32_t pattern_length);
