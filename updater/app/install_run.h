#pragma once

#include <stop_token>
#include <vector>

#include "ui/window_ref.h"
#include "updater/win32/module_manager.h"

namespace updater {

// Installs the modules in turn, on a worker thread, and posts kMsgInstallStarted for each to the
// window. Gives the first failure, else kInstallSucceeded; no module at all is a failure, and so is
// a stop request, which is heeded between two installers.
int InstallModules(CScrivo_ModuleManager& manager, const std::vector<MODULEINFO*>& modules,
                   const InstallOptions& options, ui::WindowRef window, std::stop_token stop);

}  // namespace updater
