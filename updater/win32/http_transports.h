// The two ways in which a download task reaches its server. Neither follows a redirect, and both
// take nothing but status 200. Their system headers clash, so each has a source file of its own.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "updater/url.h"

namespace updater {

// The body of an answer whose headers have arrived.
class HttpBody {
 public:
  virtual ~HttpBody() = default;
  // Nothing when the server announced no length.
  virtual std::optional<uint32_t> Length() const = 0;
  // The number of bytes read, 0 at the end; nothing on failure, which GetLastError() explains.
  virtual std::optional<size_t> Read(std::span<std::byte> buffer) = 0;
};

struct HttpAnswer {
  std::unique_ptr<HttpBody> body;  // null on failure
  DWORD error = 0;                 // the system's code for that failure, if any
};

// Splits an http or https address by the system's rules.
std::optional<HttpUrlParts> CrackHttpUrl(const std::wstring& url);

// For packages and language files, over WinHTTP. The answer must announce a length above 0.
HttpAnswer OpenPackageDownload(const std::wstring& url);

// For the answers to update requests, over WinINet and so with the user's proxy settings.
HttpAnswer OpenRequestDownload(const std::wstring& url);

}  // namespace updater
