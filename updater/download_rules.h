// Where a download may be sent, and how much it may bring.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

// A download that is sent on more often than this fails.
inline constexpr int kMostRedirects = 5;

// True when a download may go on to an address of the scheme `to` from one of the scheme `from`:
// always to https, to plain http only from plain http. So nothing that came over https, be it an
// answer's address or a redirect, leads to plain http. An empty `from` stands for an address of the
// product's settings, where an administrator may have chosen either.
bool MayLeadTo(std::wstring_view from, std::wstring_view to);

// The address that a redirect from `base` leads to: `location` as it stands when it is absolute,
// else resolved against `base`, and without a fragment. Nothing for an empty location.
std::optional<std::wstring> ResolveLocation(std::wstring_view base, std::wstring_view location);

// The length that a Content-Length header gives: its decimal digits, or nothing when it holds
// anything else. A length beyond 64 bits reads as the largest number, which no limit admits.
std::optional<uint64_t> ParseContentLength(std::wstring_view text);

// The most that is taken for a file whose size the service announced. The margin covers services
// that round the sizes they list; a body that outgrows it is not the file that was announced.
uint64_t LongestBodyFor(uint64_t announced_size);

}  // namespace updater
