#include <windows.h>

#include <winhttp.h>

#include <algorithm>

#include "platform/unique_handle.h"
#include "updater/download_rules.h"
#include "updater/win32/http_transports.h"

namespace updater {
namespace {

using UniqueWinHttp = platform::UniqueResource<HINTERNET, WinHttpCloseHandle>;

constexpr wchar_t kAgent[] = L"OndemandRV Winhttp Download ";
constexpr int kNoTimeout = 0;
constexpr int kTimeoutMs = 12000;
constexpr DWORD kLongestHost = 260;
constexpr DWORD kLongestPath = 1300;

class WinHttpBody final : public HttpBody {
 public:
  // False when no answer came; GetLastError() tells why.
  bool Get(const HttpUrlParts& url) {
    session_.reset(WinHttpOpen(kAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session_ ||
        !WinHttpSetTimeouts(session_.get(), kNoTimeout, kTimeoutMs, kTimeoutMs, kTimeoutMs)) {
      return false;
    }
    connection_.reset(WinHttpConnect(session_.get(), url.host.c_str(), url.port, 0));
    if (!connection_) return false;
    request_.reset(WinHttpOpenRequest(connection_.get(), L"GET", url.path.c_str(), nullptr,
                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      url.secure() ? WINHTTP_FLAG_SECURE : 0));
    // The wait for the answer's headers has a time-out apart from the session's.
    return request_ && SetOption(WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, kTimeoutMs) &&
           SetOption(WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_REDIRECTS) &&
           WinHttpSendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                              WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
           WinHttpReceiveResponse(request_.get(), nullptr);
  }

  std::optional<uint32_t> Status() const { return HeaderNumber(WINHTTP_QUERY_STATUS_CODE); }

  // Read as text: the system's numbers have 32 bits, and it may cut a longer one down to them.
  std::optional<uint64_t> Length() const override {
    return ParseContentLength(HeaderText(WINHTTP_QUERY_CONTENT_LENGTH));
  }

  std::wstring Location() const { return HeaderText(WINHTTP_QUERY_LOCATION); }

  // A read may wait until it has filled the buffer, whereas asking what has arrived waits only for
  // something to arrive; so a read of what has arrived returns while the body still trickles in.
  std::optional<size_t> Read(std::span<std::byte> buffer) override {
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request_.get(), &available)) return std::nullopt;
    DWORD size = 0;
    if (available > 0 &&
        !WinHttpReadData(request_.get(), buffer.data(),
                         std::min(available, static_cast<DWORD>(buffer.size())), &size)) {
      return std::nullopt;
    }
    return size;
  }

 private:
  bool SetOption(DWORD option, DWORD value) {
    return WinHttpSetOption(request_.get(), option, &value, sizeof(value));
  }

  // Empty when the answer has no such header.
  std::wstring HeaderText(DWORD header) const {
    DWORD size = 0;
    WinHttpQueryHeaders(request_.get(), header, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (text.empty() || !WinHttpQueryHeaders(request_.get(), header, WINHTTP_HEADER_NAME_BY_INDEX,
                                             text.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
      return {};
    }
    return text.c_str();
  }

  std::optional<uint32_t> HeaderNumber(DWORD header) const {
    DWORD number = 0;
    DWORD size = sizeof(number);
    if (!WinHttpQueryHeaders(request_.get(), header | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &number, &size,
                             WINHTTP_NO_HEADER_INDEX)) {
      return std::nullopt;
    }
    return number;
  }

  UniqueWinHttp session_;
  UniqueWinHttp connection_;
  UniqueWinHttp request_;
};

}  // namespace

std::optional<HttpUrlParts> CrackHttpUrl(const std::wstring& url) {
  // Without a buffer, a length other than 0 asks for a pointer into the address. The path then
  // includes the query.
  URL_COMPONENTS parts{.dwStructSize = sizeof(parts), .dwHostNameLength = 1, .dwUrlPathLength = 1};
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.dwHostNameLength > kLongestHost || parts.dwUrlPathLength > kLongestPath) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return std::nullopt;
  }
  return HttpUrlParts{parts.nScheme == INTERNET_SCHEME_HTTP ? L"http" : L"https",
                      {parts.lpszHostName, parts.lpszHostName + parts.dwHostNameLength},
                      parts.nPort,
                      {parts.lpszUrlPath, parts.lpszUrlPath + parts.dwUrlPathLength}};
}

HttpAnswer OpenPackageDownload(const HttpUrlParts& url) {
  auto body = std::make_unique<WinHttpBody>();
  if (!body->Get(url)) return {.error = GetLastError()};
  const uint32_t status = body->Status().value_or(0);
  if (IsRedirect(status)) return {.location = body->Location()};
  if (status != HTTP_STATUS_OK) return {};
  return {std::move(body)};
}

}  // namespace updater
