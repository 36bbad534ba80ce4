// The editor's strings, and operations that answer in one.
#pragma once

#include <string>
#include <string_view>

#include "plugins/host/operations.h"

namespace host {

// Owns a HostWideString.
class WideString {
 public:
  WideString() : handle_(HostWideString_New()) {}
  ~WideString() { HostWideString_Release(handle_); }
  WideString(const WideString&) = delete;
  WideString& operator=(const WideString&) = delete;

  HostWideString get() const { return handle_; }
  HostWideString* out() { return &handle_; }
  std::u16string Text() const;

 private:
  HostWideString handle_;
};

// Owns a HostByteString.
class ByteString {
 public:
  ByteString() : handle_(HostByteString_New()) {}
  explicit ByteString(std::string_view bytes);
  ~ByteString() { HostByteString_Release(handle_); }
  ByteString(const ByteString&) = delete;
  ByteString& operator=(const ByteString&) = delete;

  HostByteString get() const { return handle_; }
  HostByteString* out() { return &handle_; }
  std::string Text() const;

 private:
  HostByteString handle_;
};

// Calls an operation whose last parameter is an `out` string and gives that string's text:
// `ReadText(PdfDictionary_GetText, annotation, "Contents")`.
template <class Operation, class... Arguments>
std::u16string ReadText(Operation operation, Arguments... arguments) {
  WideString text;
  operation(arguments..., text.out());
  return text.Text();
}

// The same for a byte string: `ReadBytes(PdfAnnot_GetSubtype, annotation)`.
template <class Operation, class... Arguments>
std::string ReadBytes(Operation operation, Arguments... arguments) {
  ByteString bytes;
  operation(arguments..., bytes.out());
  return bytes.Text();
}

}  // namespace host
