#pragma once

#include "updater/win32/updater_context.h"

namespace updater {

// Lets the user pick packages from disk, and installs them.
void InstallLocalPackages(UpdaterContext& context);

}  // namespace updater
