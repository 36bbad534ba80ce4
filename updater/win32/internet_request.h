#pragma once

#include <windows.h>

#include <wininet.h>

#include "updater/win32/wininet_functions.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"
#include "updater/win32/http_transports.h"

namespace updater {

// One exchange over WinINet, with the system's proxy settings. It speaks the address's own scheme
// on its own port, validates certificates and follows no redirect. After a failure GetLastError()
// tells why.
class InternetRequest final : public HttpBody {
 public:
  struct Options {
    std::wstring agent;  // empty for the program's name
    const wchar_t* verb = L"GET";
    const wchar_t* version = nullptr;
    const wchar_t* referrer = nullptr;
    DWORD flags = 0;
    std::wstring_view headers;  // each ends with CR LF
    std::string_view body;
  };

  // True when an answer's headers have arrived, whatever its status.
  bool Send(const HttpUrlParts& url, const Options& options);

  // 0 when it cannot be read.
  uint32_t Status() const { return HeaderNumber(HTTP_QUERY_STATUS_CODE).value_or(0); }
  std::optional<std::wstring> RawHeaders() const;
  // Empty when the answer has none.
  std::wstring Location() const;
  std::optional<uint64_t> Length() const override;
  std::optional<size_t> Read(std::span<std::byte> buffer) override;
  // The body, or its first `limit` bytes; nothing when it breaks off before that.
  std::optional<std::string> ReadBody(size_t limit);

 private:
  using UniqueInternet = platform::UniqueResource<HINTERNET, CloseInternetHandle>;

  bool Connect(const HttpUrlParts& url, const std::wstring& agent);
  std::optional<uint32_t> HeaderNumber(DWORD header) const;
  // Empty when the answer has no such header.
  std::wstring HeaderText(DWORD header) const;

  UniqueInternet session_;
  UniqueInternet connection_;
  UniqueInternet request_;
};

// No answer that is kept in memory is longer.
inline constexpr size_t kLongestAnswer = 100000;

}  // namespace updater
