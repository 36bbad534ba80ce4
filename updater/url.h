// Splitting and escaping the addresses of requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct HttpUrlParts {
  std::wstring scheme;  // "http" or "https"
  std::wstring host;
  int port = 0;
  std::wstring path;  // with the query

  bool secure() const { return scheme == L"https"; }
  bool operator==(const HttpUrlParts&) const = default;
};

// An address without a scheme is http. Gives nothing for another scheme, an empty host, an
// impossible port, or a host or path of more than 1023 characters.
std::optional<HttpUrlParts> SplitUrl(std::wstring_view url);

// Two upper-case hexadecimal digits.
std::string ByteToHex(uint8_t byte);

// The escaping of form values: all but letters, digits and "~-_.", in upper case.
std::string PercentEncode(std::string_view bytes);

// The escaping that the update service expects: all but letters and digits, in lower case.
class CKW_URLEncode {
 public:
  static std::string UrlEncodeBytes(std::string_view bytes);
  static bool NeedsPercentEncoding(uint8_t byte);
  static std::string PercentEncodeByte(uint8_t byte);
};

}  // namespace updater
