#pragma once

#include <string>

#include "updater/win32/updater_context.h"

namespace updater {

// Times the first 4096 bytes at `url` and gives bytes per second. When they cannot be had, warns
// the user and gives -1.
double MeasureDownloadSpeed(UpdaterContext& context, const std::wstring& url);

}  // namespace updater
