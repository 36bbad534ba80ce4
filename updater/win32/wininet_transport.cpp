#include "updater/win32/download_task.h"
#include "updater/win32/http_transports.h"
#include "updater/win32/internet_request.h"

namespace updater {
namespace {

// The task's own refusals report as the system reports the same faults.
static_assert(kErrorDowngrade == ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
static_assert(kErrorRedirectFailed == ERROR_HTTP_REDIRECT_FAILED);

// The update service has always seen this header, with its two runs of blanks.
constexpr std::wstring_view kAcceptHeader =
    L"Accept: audio/x-aiff, audio/basic, audio/midi,"
    L"                         audio/mpeg, audio/wav, image/jpeg, image/gif, image/jpg, image/png,"
    L"                         image/mng, image/bmp, text/plain, text/html, text/htm\r\n";

}  // namespace

HttpAnswer OpenRequestDownload(const HttpUrlParts& url) {
  auto request = std::make_unique<InternetRequest>();
  if (!request->Send(url, {.headers = kAcceptHeader})) return {};
  if (IsRedirect(request->Status())) return {.location = request->Location()};
  if (request->Status() != HTTP_STATUS_OK) return {};
  return {std::move(request)};
}

}  // namespace updater
