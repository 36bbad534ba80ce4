#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>

#include "core/string_data.h"
#include "core/string_view.h"

// What CKW_ByteString and CKW_WideString (`String`) have in common: a copy-on-write value of one
// pointer, valid when zeroed. Counts are not atomic, so a string and its copies belong to one
// thread at a time. Indexes and counts are clamped. When memory runs out, an assignment leaves the
// string empty and an edit leaves it unchanged. An argument may point into the string itself.
template <class String, class Char>
class CKW_BasicString {
 public:
  using TextView = CKW_StringView<Char>;
  using StdView = std::basic_string_view<Char>;

  constexpr CKW_BasicString() = default;
  // A negative length takes the text up to its terminator; a null text is empty.
  CKW_BasicString(const Char* text, int32_t length = -1) { Assign(TextView(text, length)); }
  CKW_BasicString(TextView text) { Assign(text); }
  explicit CKW_BasicString(StdView text) { Assign(text); }
  explicit CKW_BasicString(const std::basic_string<Char>& text) { Assign(text); }
  CKW_BasicString(TextView first, TextView second) {
    ConcatCopy(first.GetLength(), first.data(), second.GetLength(), second.data());
  }
  CKW_BasicString(const CKW_BasicString& other) { *this = other; }
  CKW_BasicString(CKW_BasicString&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
  ~CKW_BasicString() { KW_ReleaseStringData(data_); }

  CKW_BasicString& operator=(const CKW_BasicString& other);
  CKW_BasicString& operator=(CKW_BasicString&& other) noexcept {
    Adopt(std::exchange(other.data_, nullptr));
    return *this;
  }

  int32_t GetLength() const { return data_ ? data_->length : 0; }
  bool IsEmpty() const { return GetLength() == 0; }
  // Terminated and never null.
  const Char* c_str() const { return data_ ? Characters() : TextView().data(); }
  const Char* begin() const { return c_str(); }
  const Char* end() const { return c_str() + GetLength(); }
  // 0 for an index outside the text.
  Char operator[](int32_t index) const {
    return index >= 0 && index < GetLength() ? Characters()[index] : Char{};
  }
  StdView View() const { return {c_str(), static_cast<size_t>(GetLength())}; }
  std::basic_string<Char> ToStdString() const { return std::basic_string<Char>(View()); }
  operator TextView() const { return {c_str(), GetLength()}; }
  operator StdView() const { return View(); }
  // The shared block, null when there is none.
  KW_StringData* GetStringData() const { return data_; }

  void Empty() { Adopt(nullptr); }
  bool Assign(TextView text) { return AssignCopy(text.GetLength(), text.data()); }
  // Growth is exact: build long texts in a text buffer instead.
  String& operator+=(TextView text) {
    ConcatInPlace(text.GetLength(), text.data());
    return Self();
  }
  String& operator+=(Char c) { return *this += TextView(&c, 1); }

  // A slice that covers the whole string shares its block.
  String Left(int32_t count) const;
  String Right(int32_t count) const;
  String Mid(int32_t first, int32_t count = kMaxSize) const;

  // The index of the first occurrence at or after `start`, or -1.
  int32_t Find(Char c, int32_t start = 0) const;
  int32_t ReverseFind(Char c) const;

  void SetAt(int32_t index, Char c);
  // Returns the new length, or 0 when memory runs out.
  int32_t Insert(int32_t index, Char c);
  // Returns the new length.
  int32_t Delete(int32_t index, int32_t count = 1);
  // Removes every occurrence and returns how many there were.
  int32_t Remove(Char c);
  void MakeLower();
  // Cut the characters that occur in `set` from one end.
  void TrimLeft(TextView set);
  void TrimRight(TextView set);

  // printf formatting, the same on every platform: %s and %c are of the string's own kind, %S and
  // %C of the other, and the prefixes h and l mean bytes and wide text. A width or precision
  // outside 0..0x20000 makes the text "Bad width" or "Bad precision".
  void Format(const Char* format, ...);
  void FormatV(const Char* format, va_list arguments);

  // Private characters with room for `minimum` and a terminator, the text kept. Null when memory
  // runs out and for 0 on an empty string.
  Char* GetBuffer(int32_t minimum);
  // Ends a GetBuffer; a negative length takes the text up to its terminator.
  void ReleaseBuffer(int32_t length = -1);

  // The copy-on-write primitives; false when memory runs out.
  bool CopyBeforeWrite();
  // Gets a private block for `length` characters without keeping the text.
  bool AllocBeforeWrite(int32_t length);
  bool AssignCopy(int32_t length, const Char* source);
  bool ConcatCopy(int32_t first_length, const Char* first, int32_t second_length,
                  const Char* second);
  bool ConcatInPlace(int32_t length, const Char* source);
  // Gives `target` the `count` characters at `index`, with room for `extra` more.
  bool AllocCopy(String& target, int32_t count, int32_t index, int32_t extra) const;

 protected:
  static int32_t IndexOrNone(size_t position) {
    return position == StdView::npos ? -1 : static_cast<int32_t>(position);
  }

 private:
  String& Self() { return static_cast<String&>(*this); }
  const String& Self() const { return static_cast<const String&>(*this); }
  Char* Characters() const { return data_->Characters<Char>(); }
  bool CanWriteInPlace(int32_t length) const {
    return data_ && data_->references <= 1 && data_->capacity >= length;
  }
  void Adopt(KW_StringData* block) { KW_ReleaseStringData(std::exchange(data_, block)); }
  // Moves to a new block of `capacity` characters that starts with `text`.
  bool Reallocate(int32_t capacity, StdView text);
  // For a private block; a length of 0 frees it.
  void SetLength(int32_t length);

  KW_StringData* data_ = nullptr;
};
