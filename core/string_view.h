#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/checked_math.h"
#include "core/wide_char.h"

// Characters that somebody else owns; not necessarily terminated, never null. Literals, core
// strings and the standard strings and views all convert to it, and it converts to a standard view.
template <class Char>
class CKW_StringView {
 public:
  using StdView = std::basic_string_view<Char>;

  constexpr CKW_StringView() = default;
  // A negative length takes the text up to its terminator; a null text is empty.
  constexpr CKW_StringView(const Char* text, int32_t length = -1) {
    if (!text) return;
    data_ = text;
    length_ = length >= 0 ? length : SaturatingCast<int32_t>(StdView(text).size());
  }
  constexpr CKW_StringView(StdView text)
      : CKW_StringView(text.data(), SaturatingCast<int32_t>(text.size())) {}
  constexpr CKW_StringView(const std::basic_string<Char>& text) : CKW_StringView(StdView(text)) {}
  // Raw bytes; a length of 0 or less is empty.
  template <std::same_as<uint8_t> Byte>
  CKW_StringView(const Byte* bytes, int32_t length) requires std::same_as<Char, char>
      : CKW_StringView(reinterpret_cast<const char*>(bytes), length > 0 ? length : 0) {}

  // The text up to its terminator, reading no more than a non-negative `limit` of characters.
  static constexpr CKW_StringView UpToTerminator(const Char* text, int32_t limit) {
    if (!text || limit < 0) return text;
    int32_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    return {text, length};
  }

  constexpr const Char* data() const { return data_; }
  constexpr int32_t GetLength() const { return length_; }
  constexpr bool IsEmpty() const { return length_ == 0; }
  constexpr const Char* begin() const { return data_; }
  constexpr const Char* end() const { return data_ + length_; }
  constexpr Char operator[](int32_t index) const { return data_[index]; }

  constexpr StdView View() const { return {data_, static_cast<size_t>(length_)}; }
  constexpr operator StdView() const { return View(); }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(data_), View().size() * sizeof(Char)};
  }

  // The view without the characters at its end that occur in `set`.
  constexpr CKW_StringView WithoutTrailing(CKW_StringView set) const {
    return View().substr(0, View().find_last_not_of(set.View()) + 1);
  }

  // Settles which of the two implicit conversions a mixed comparison takes.
  template <std::same_as<StdView> Other>
  constexpr bool operator==(Other other) const {
    return View() == other;
  }

 private:
  static constexpr Char kEmpty[1] = {};

  const Char* data_ = kEmpty;
  int32_t length_ = 0;
};

using CKW_ByteStringView = CKW_StringView<char>;
using CKW_WideStringView = CKW_StringView<KW_WChar>;

// These also compare the string classes with each other, with literals and with standard strings.
constexpr bool operator==(CKW_ByteStringView a, CKW_ByteStringView b) {
  return a.View() == b.View();
}
constexpr bool operator==(CKW_WideStringView a, CKW_WideStringView b) {
  return a.View() == b.View();
}

// Lower-casing as in the "C" locale: A to Z only.
template <class Char>
constexpr Char ToLowerAscii(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}
