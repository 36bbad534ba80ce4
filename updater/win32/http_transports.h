// The two ways in which a download task reaches its server. Neither follows a redirect itself:
// they hand its address back, so that the task can judge it. Their system headers clash, so each
// has a source file of its own.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "updater/url.h"

namespace updater {

// The body of an answer whose headers have arrived.
class HttpBody {
 public:
  virtual ~HttpBody() = default;
  // Nothing when the server announced no length, or none that is a number.
  virtual std::optional<uint64_t> Length() const = 0;
  // The number of bytes read, 0 at the end; nothing on failure, which GetLastError() explains.
  virtual std::optional<size_t> Read(std::span<std::byte> buffer) = 0;
};

struct HttpAnswer {
  std::unique_ptr<HttpBody> body;  // for status 200, else null
  std::wstring location;           // where a redirect leads, as the server wrote it
  DWORD error = 0;                 // the system's code for a failure, if any
};

// The statuses whose Location a download follows.
inline bool IsRedirect(uint32_t status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Splits an http or https address by the system's rules.
std::optional<HttpUrlParts> CrackHttpUrl(const std::wstring& url);

// For packages and language files, over WinHTTP.
HttpAnswer OpenPackageDownload(const HttpUrlParts& url);

// For the answers to update requests, over WinINet and so with the user's proxy settings.
HttpAnswer OpenRequestDownload(const HttpUrlParts& url);

using HttpOpener = HttpAnswer (*)(const HttpUrlParts& url);

// Opens `url` with `open`, and then each redirect's address, as far as MayLeadTo() allows and for
// at most kMostRedirects. `origin` is the scheme of the request whose answer gave `url`, or empty
// for an address of the product's settings. On success `url` is the address that answered.
HttpAnswer OpenFollowingRedirects(std::wstring& url, std::wstring_view origin, HttpOpener open);

}  // namespace updater
