#include "updater/url.h"

#include "updater/text.h"

namespace updater {
namespace {

constexpr size_t kMaxPartLength = 1023;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kMaxPort = 65535;

std::string HexPair(uint8_t byte, std::string_view digits) {
  return {digits[byte >> 4], digits[byte & 0xF]};
}

}  // namespace

std::optional<HttpUrlParts> SplitUrl(std::wstring_view url) {
  HttpUrlParts parts;
  parts.scheme = L"http";
  const auto scheme = SplitAtFirst(url, L":");
  if (scheme.after.starts_with(L"//") && !Contains(scheme.before, L"/")) {
    if (EqualsIgnoreCase(scheme.before, L"https")) parts.scheme = L"https";
    if (!EqualsIgnoreCase(scheme.before, parts.scheme)) return std::nullopt;
    url = scheme.after.substr(2);
  }

  const std::wstring_view authority = SplitAtFirst(url, L"/").before;
  const auto [host, port, has_port] = SplitAtFirst(authority, L":");
  parts.host = host;
  parts.port = has_port ? ParseDecimal(port) : parts.secure() ? kHttpsPort : kHttpPort;
  parts.path = url.substr(authority.size());

  if (host.empty() || host.size() > kMaxPartLength || parts.path.size() > kMaxPartLength ||
      parts.port <= 0 || parts.port > kMaxPort) {
    return std::nullopt;
  }
  return parts;
}

std::string ByteToHex(uint8_t byte) { return HexPair(byte, "0123456789ABCDEF"); }

std::string PercentEncode(std::string_view bytes) {
  constexpr std::string_view kUnreserved = "~-_.";
  std::string encoded;
  for (const char c : bytes) {
    const bool kept = !CKW_URLEncode::NeedsPercentEncoding(c) || kUnreserved.find(c) != bytes.npos;
    encoded += kept ? std::string(1, c) : "%" + ByteToHex(c);
  }
  return encoded;
}

std::string CKW_URLEncode::UrlEncodeBytes(std::string_view bytes) {
  std::string encoded;
  for (const char c : bytes) {
    encoded += NeedsPercentEncoding(c) ? PercentEncodeByte(c) : std::string(1, c);
  }
  return encoded;
}

bool CKW_URLEncode::NeedsPercentEncoding(uint8_t byte) {
  return !(byte >= '0' && byte <= '9') && !(byte >= 'A' && byte <= 'Z') &&
         !(byte >= 'a' && byte <= 'z');
}

std::string CKW_URLEncode::PercentEncodeByte(uint8_t byte) {
  return "%" + HexPair(byte, "0123456789abcdef");
}

}  // namespace updater
