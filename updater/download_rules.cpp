#include "updater/download_rules.h"

#include <algorithm>

#include "updater/text.h"

namespace updater {
namespace {

constexpr uint64_t kFixedMargin = 64 << 10;
constexpr uint64_t kMarginDivisor = 100;

// "https" of "https://host/path", or empty for an address without a scheme.
std::wstring_view SchemeOf(std::wstring_view address) {
  const size_t colon = address.find(L':');
  if (colon == address.npos || colon == 0) return {};
  const std::wstring_view scheme = address.substr(0, colon);
  const bool is_scheme = scheme.find_first_of(L"/?#") == scheme.npos;
  return is_scheme ? scheme : std::wstring_view();
}

}  // namespace

bool MayLeadTo(std::wstring_view from, std::wstring_view to) {
  if (EqualsIgnoreCase(to, L"https")) return true;
  return EqualsIgnoreCase(to, L"http") && (from.empty() || EqualsIgnoreCase(from, L"http"));
}

std::optional<std::wstring> ResolveLocation(std::wstring_view base, std::wstring_view location) {
  location = location.substr(0, location.find(L'#'));
  if (location.empty()) return std::nullopt;
  if (!SchemeOf(location).empty()) return std::wstring(location);

  const std::wstring_view scheme = SchemeOf(base);
  std::wstring resolved;
  if (location.starts_with(L"//")) {
    resolved = scheme;
    resolved += L':';
  } else {
    // The host begins after "scheme://", the path after the host.
    const size_t host = scheme.empty() ? 0 : scheme.size() + 3;
    const size_t path = std::min(base.find_first_of(L"/?#", host), base.size());
    const size_t query = std::min(base.find_first_of(L"?#", path), base.size());
    if (location.starts_with(L'/')) {
      resolved = base.substr(0, path);
    } else if (location.starts_with(L'?')) {
      resolved = base.substr(0, query);
    } else {
      const size_t last_slash = base.substr(0, query).rfind(L'/');
      resolved = last_slash == base.npos || last_slash < path
                     ? std::wstring(base.substr(0, path)) + L'/'
                     : std::wstring(base.substr(0, last_slash + 1));
    }
  }
  return resolved + std::wstring(location);
}

std::optional<uint64_t> ParseContentLength(std::wstring_view text) {
  const size_t first = text.find_first_not_of(L" \t");
  const size_t last = text.find_last_not_of(L" \t");
  if (first == text.npos) return std::nullopt;
  text = text.substr(first, last + 1 - first);
  uint64_t length = 0;
  for (const wchar_t digit : text) {
    if (digit < L'0' || digit > L'9') return std::nullopt;
    const uint64_t value = digit - L'0';
    length = length > (UINT64_MAX - value) / 10 ? UINT64_MAX : length * 10 + value;
  }
  return length;
}

uint64_t LongestBodyFor(uint64_t announced_size) {
  return announced_size + announced_size / kMarginDivisor + kFixedMargin;
}

}  // namespace updater
