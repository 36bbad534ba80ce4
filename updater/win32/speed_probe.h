#pragma once

#include <string>
#include <string_view>

#include "updater/progress.h"
#include "updater/win32/updater_context.h"

namespace updater {

// Times the first 4096 bytes at `url` and gives bytes per second. Follows redirects as a download
// from `origin` does (see OpenFollowingRedirects). When the bytes cannot be had, or come slower
// than `floor`, warns the user and gives -1.
double MeasureDownloadSpeed(UpdaterContext& context, const std::wstring& url,
                            std::wstring_view origin, TransferFloor floor = {});

}  // namespace updater
