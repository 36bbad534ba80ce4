#include "updater/app/install_run.h"

#include "updater/win32/messages.h"

namespace updater {

int InstallModules(CScrivo_ModuleManager& manager, const std::vector<MODULEINFO*>& modules,
                   const InstallOptions& options, ui::WindowRef window, std::stop_token stop) {
  int outcome = modules.empty() ? kInstallFailed : kInstallSucceeded;
  for (size_t index = 0; index < modules.size(); ++index) {
    if (stop.stop_requested()) return kInstallFailed;
    window.Post(kMsgInstallStarted, reinterpret_cast<WPARAM>(modules[index]), index);
    const int result = manager.InstallModule(modules[index], options, stop);
    if (result == kInstallFailed) window.Post(kMsgInstallPhase, kPhaseNone);
    if (outcome == kInstallSucceeded) outcome = result;
  }
  return outcome;
}

}  // namespace updater
