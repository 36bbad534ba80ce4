// The module manager's life and its lists.
#include "updater/win32/module_manager.h"

#include <algorithm>
#include <utility>

#include "updater/engine_strings.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/usage_report.h"

namespace updater {
namespace {

template <class List>
MODULEINFO* At(const List& list, int index) {
  return index >= 0 && index < std::ssize(list) ? std::to_address(list[index]) : nullptr;
}

}  // namespace

CScrivo_ModuleManager::CScrivo_ModuleManager(UpdaterContext& context, std::string mode,
                                             bool skip_installed, HWND notify_window)
    : context_(context),
      mode_(std::move(mode)),
      skip_installed_(skip_installed),
      product_folder_(context.command_info().GetProductFolder()),
      time_texts_{LoadLanguageString(IDS_HOURS), LoadLanguageString(IDS_MINUTES),
                  LoadLanguageString(IDS_SECONDS), LoadLanguageString(IDS_TIME_REMAINING)},
      notify_window_(notify_window) {}

CScrivo_ModuleManager::~CScrivo_ModuleManager() {
  CancelRequest();
  StopDownload();
}

int CScrivo_ModuleManager::SetNotifyWindow(HWND window) {
  notify_window_ = window;
  for (MODULEINFO* module : download_list_) module->notify_window = window;
  return static_cast<int>(download_list_.size());
}

MODULEINFO* CScrivo_ModuleManager::ModuleAt(int index) const { return At(module_list_, index); }

MODULEINFO* CScrivo_ModuleManager::DownloadListAt(int index) const {
  return At(download_list_, index);
}

MODULEINFO* CScrivo_ModuleManager::ApplicationUpdateAt(int index) const {
  return At(application_updates_, index);
}

MODULEINFO* CScrivo_ModuleManager::FindModule(uintptr_t address) const {
  for (const auto& module : module_list_) {
    if (reinterpret_cast<uintptr_t>(module.get()) == address) return module.get();
  }
  return nullptr;
}

int CScrivo_ModuleManager::IndexInDownloadList(const MODULEINFO* module) const {
  const auto found = std::ranges::find(download_list_, module);
  return found == download_list_.end() ? -1 : static_cast<int>(found - download_list_.begin());
}

MODULEINFO* CScrivo_ModuleManager::NextInDownloadList(const MODULEINFO* module) const {
  return DownloadListAt(IndexInDownloadList(module) + 1);
}

void CScrivo_ModuleManager::CollectDownloadList() {
  for (const auto& module : module_list_) {
    if (module->result && module->queued) download_list_.push_back(module.get());
  }
}

MODULEINFO* CScrivo_ModuleManager::AddModuleCopy(const MODULEINFO* module) {
  if (!module) return nullptr;
  MODULEINFO copy{.mode = module->mode,
                  .name = module->name,
                  .version = module->version,
                  .description = module->description,
                  .size = module->size,
                  .url = module->url,
                  .level = module->level,
                  .regkey = module->regkey,
                  .result = module->result,
                  .package_path = module->package_path,
                  .queued = module->queued,
                  .notify_window = notify_window_,
                  .module_type = module->module_type,
                  .parent = module->parent,
                  .title = module->title};
  return module_list_.emplace_back(std::make_unique<MODULEINFO>(std::move(copy))).get();
}

void CScrivo_ModuleManager::ClearModules() {
  DropModules([](const MODULEINFO&) { return true; });
}

void CScrivo_ModuleManager::DropModules(const std::function<bool(const MODULEINFO&)>& is_dropped) {
  const auto points_to_dropped = [&](const auto& module) { return module && is_dropped(*module); };
  if (points_to_dropped(current_module_)) current_module_ = nullptr;
  std::erase_if(download_list_, points_to_dropped);
  std::erase_if(application_updates_, points_to_dropped);
  std::erase_if(module_list_, points_to_dropped);
}

void CScrivo_ModuleManager::Post(UINT message, WPARAM wparam, LPARAM lparam) const {
  // Without a window the message would go to the calling thread.
  if (const HWND window = notify_window_) PostMessageW(window, message, wparam, lparam);
}

}  // namespace updater
