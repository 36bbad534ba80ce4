#include "updater/win32/internet_request.h"

#include <algorithm>

#include "platform/paths.h"
#include "updater/download_rules.h"
#include "updater/paths.h"

namespace updater {
namespace {

constexpr DWORD kTimeoutMs = 20000;
constexpr DWORD kConnectBackOffMs = 1000;

void SetOption(HINTERNET handle, DWORD option, DWORD value) {
  WinInet().set_option(handle, option, &value, sizeof(value));
}

}  // namespace

bool InternetRequest::Send(const HttpUrlParts& url, const Options& options) {
  if (!Connect(url,
               options.agent.empty() ? GetPathTitle(platform::GetModulePath()) : options.agent)) {
    return false;
  }
  const DWORD flags = options.flags | INTERNET_FLAG_NO_AUTO_REDIRECT |
                      INTERNET_FLAG_NO_CACHE_WRITE | (url.secure() ? INTERNET_FLAG_SECURE : 0);
  request_.reset(WinInet().open_request(connection_.get(), options.verb, url.path.c_str(),
                                        options.version, options.referrer, nullptr, flags, 0));
  if (!request_) return false;
  SetOption(request_.get(), INTERNET_OPTION_SEND_TIMEOUT, kTimeoutMs);
  SetOption(request_.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, kTimeoutMs);
  return WinInet().send_request(
      request_.get(), options.headers.data(), static_cast<DWORD>(options.headers.size()),
      const_cast<char*>(options.body.data()), static_cast<DWORD>(options.body.size()));
}

std::optional<std::wstring> InternetRequest::RawHeaders() const {
  std::wstring headers(kLongestAnswer / sizeof(wchar_t), L'\0');
  DWORD size = kLongestAnswer;
  if (!WinInet().query_info(request_.get(), HTTP_QUERY_RAW_HEADERS_CRLF, headers.data(), &size,
                            nullptr)) {
    return std::nullopt;
  }
  return headers.c_str();
}

std::wstring InternetRequest::Location() const { return HeaderText(HTTP_QUERY_LOCATION); }

// Read as text: the system's numbers have 32 bits, and it may cut a longer one down to them.
std::optional<uint64_t> InternetRequest::Length() const {
  return ParseContentLength(HeaderText(HTTP_QUERY_CONTENT_LENGTH));
}

std::wstring InternetRequest::HeaderText(DWORD header) const {
  DWORD size = 0;
  WinInet().query_info(request_.get(), header, nullptr, &size, nullptr);
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (text.empty() || !WinInet().query_info(request_.get(), header, text.data(), &size, nullptr)) {
    return {};
  }
  return text.c_str();
}

// A read may wait until it has filled the buffer, whereas asking what has arrived waits only for
// something to arrive; so a read of what has arrived returns while the body still trickles in.
std::optional<size_t> InternetRequest::Read(std::span<std::byte> buffer) {
  DWORD available = 0;
  if (!WinInet().query_data_available(request_.get(), &available, 0, 0)) return std::nullopt;
  DWORD size = 0;
  if (available > 0 &&
      !WinInet().read_file(request_.get(), buffer.data(),
                           std::min(available, static_cast<DWORD>(buffer.size())), &size)) {
    return std::nullopt;
  }
  return size;
}

std::optional<std::string> InternetRequest::ReadBody(size_t limit) {
  const std::optional<uint64_t> length = Length();
  std::string body(static_cast<size_t>(std::min<uint64_t>(length.value_or(limit), limit)), '\0');
  for (size_t filled = 0; filled < body.size();) {
    const std::optional<size_t> size =
        Read(std::as_writable_bytes(std::span(body)).subspan(filled));
    if (!size) return std::nullopt;
    // A connection that closes early reads like the end of the body.
    if (*size == 0 && length) {
      SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
      return std::nullopt;
    }
    if (*size == 0) body.resize(filled);
    filled += *size;
  }
  return body;
}

bool InternetRequest::Connect(const HttpUrlParts& url, const std::wstring& agent) {
  if (!WinInet().Loaded()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return false;
  }
  session_.reset(WinInet().open(agent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session_) return false;
  SetOption(session_.get(), INTERNET_OPTION_CONNECT_TIMEOUT, kTimeoutMs);
  SetOption(session_.get(), INTERNET_OPTION_CONNECT_BACKOFF, kConnectBackOffMs);
  SetOption(session_.get(), INTERNET_OPTION_CONNECT_RETRIES, 1);
  connection_.reset(WinInet().connect(session_.get(), url.host.c_str(), url.port, nullptr, nullptr,
                                      INTERNET_SERVICE_HTTP, 0, 0));
  return static_cast<bool>(connection_);
}

std::optional<uint32_t> InternetRequest::HeaderNumber(DWORD header) const {
  DWORD number = 0;
  DWORD size = sizeof(number);
  if (!WinInet().query_info(request_.get(), header | HTTP_QUERY_FLAG_NUMBER, &number, &size,
                            nullptr)) {
    return std::nullopt;
  }
  return number;
}

}  // namespace updater
