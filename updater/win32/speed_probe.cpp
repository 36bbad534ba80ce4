#include "updater/win32/speed_probe.h"

#include <algorithm>
#include <optional>

#include "updater/engine_strings.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/internet_request.h"

namespace updater {
namespace {

constexpr size_t kProbeSize = 4096;

std::optional<double> BytesPerSecond(const std::wstring& url) {
  InternetRequest request;
  const std::optional<HttpUrlParts> parts = CrackHttpUrl(url);
  if (!parts || !request.Send(*parts, {}) || request.Status() != HTTP_STATUS_OK) {
    return std::nullopt;
  }
  const DWORD start = GetTickCount();
  const std::optional<std::string> bytes = request.ReadBody(kProbeSize);
  if (!bytes) return std::nullopt;
  return 1000.0 * bytes->size() / std::max<DWORD>(GetTickCount() - start, 1);
}

}  // namespace

double MeasureDownloadSpeed(UpdaterContext& context, const std::wstring& url) {
  if (const std::optional<double> speed = BytesPerSecond(url)) return *speed;
  context.ShowMessage(nullptr, LoadLanguageString(IDS_DOWNLOAD_FAILED), MB_ICONWARNING);
  return -1;
}

}  // namespace updater
