#include "updater/download_rules.h"
#include "updater/win32/download_task.h"
#include "updater/win32/http_transports.h"

namespace updater {

HttpAnswer OpenFollowingRedirects(std::wstring& url, std::wstring_view origin, HttpOpener open) {
  std::wstring scheme(origin);
  for (int redirects = 0;; ++redirects) {
    const std::optional<HttpUrlParts> parts = CrackHttpUrl(url);
    if (!parts) return {.error = redirects == 0 ? GetLastError() : kErrorRedirectFailed};
    if (!MayLeadTo(scheme, parts->scheme)) return {.error = kErrorDowngrade};

    HttpAnswer answer = open(*parts);
    if (answer.location.empty()) return answer;
    const std::optional<std::wstring> next = ResolveLocation(url, answer.location);
    if (!next || redirects == kMostRedirects) return {.error = kErrorRedirectFailed};
    scheme = parts->scheme;
    url = *next;
  }
}

}  // namespace updater
