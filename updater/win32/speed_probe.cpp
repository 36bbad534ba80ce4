#include "updater/win32/speed_probe.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "updater/engine_strings.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/internet_request.h"

namespace updater {
namespace {

constexpr size_t kProbeSize = 4096;

HttpAnswer OpenProbe(const HttpUrlParts& url) {
  auto request = std::make_unique<InternetRequest>();
  if (!request->Send(url, {})) return {.error = GetLastError()};
  if (IsRedirect(request->Status())) return {.location = request->Location()};
  if (request->Status() != HTTP_STATUS_OK) return {};
  return {std::move(request)};
}

std::optional<double> BytesPerSecond(std::wstring url, std::wstring_view origin,
                                     TransferFloor floor) {
  const HttpAnswer answer = OpenFollowingRedirects(url, origin, OpenProbe);
  if (!answer.body) return std::nullopt;
  const DWORD start = GetTickCount();
  StallWatch watch(floor);
  watch.Restart(0, GetTickCount64());
  std::array<std::byte, kProbeSize> buffer;
  size_t filled = 0;
  while (filled < buffer.size()) {
    const std::optional<size_t> size = answer.body->Read(std::span(buffer).subspan(filled));
    if (!size) return std::nullopt;
    if (*size == 0) break;
    filled += *size;
    // The dialog waits for the probe: one that trickles in would hold it for hours.
    if (!watch.KeepsUp(filled, GetTickCount64())) return std::nullopt;
  }
  return 1000.0 * filled / std::max<DWORD>(GetTickCount() - start, 1);
}

}  // namespace

double MeasureDownloadSpeed(UpdaterContext& context, const std::wstring& url,
                            std::wstring_view origin, TransferFloor floor) {
  if (const std::optional<double> speed = BytesPerSecond(url, origin, floor)) return *speed;
  context.ShowMessage(nullptr, LoadLanguageString(IDS_DOWNLOAD_FAILED), MB_ICONWARNING);
  return -1;
}

}  // namespace updater
