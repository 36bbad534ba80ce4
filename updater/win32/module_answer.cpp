// The module manager's reading of the update service's answer, on the download task's worker.
#include <shlobj.h>

#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/paths.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/http_transports.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/text_conversion.h"
#include "updater/xml_documents.h"

namespace updater {

bool CScrivo_ModuleManager::IsCancelled() {
  if (cancel_requested_) cancelled_ = true;
  return cancelled_;
}

bool CScrivo_ModuleManager::OnDownloadComplete(const std::wstring& path) {
  Post(kMsgCheckProgress, kCheckAnswered);
  list_result_ = {.ok = true, .mode2 = list_result_.mode2};
  ClearModules();
  const std::optional<std::string> answer = platform::ReadWholeFile(path);
  {
    const std::lock_guard lock(task_mutex_);
    answer_file_ = {};
    // Without its task the answer is not heard of any more; the strictest scheme is then safe.
    const std::optional<HttpUrlParts> answered_by =
        download_task_ ? CrackHttpUrl(download_task_->GetAnswerUrl()) : std::nullopt;
    answer_scheme_ = answered_by ? answered_by->scheme : L"https";
  }
  if (IsCancelled()) return true;
  if (!answer) return false;

  const auto result = reinterpret_cast<LPARAM>(&list_result_);
  if (answer->empty()) {
    Post(kMsgEmptyAnswer, 0, result);
    return true;
  }
  Post(kMsgCheckProgress, kCheckRead);
  const bool found = ReadAnswer(*answer);
  if (IsCancelled()) {
    ClearModules();
    return true;
  }
  DropPatchWhenUpdater();
  DropInternalServiceModules();
  Post(kMsgCheckProgress, kCheckFinished);
  Post(kMsgModuleListReady, found, result);
  return true;
}

// True when the mode has found something to download.
bool CScrivo_ModuleManager::ReadAnswer(std::string_view answer) {
  std::optional<std::vector<MODULEINFO>> offered = ParseModules(answer);
  if (!offered) return false;
  Post(kMsgCheckProgress, kCheckParsed);

  const std::vector<_UpdaterInfo> installed = LoadInstalledModules();
  const bool skips = skip_installed_ && EqualsIgnoreCase(mode_, kModeUpdateList);
  bool found = false;
  for (MODULEINFO& module : *offered) {
    if (IsCancelled()) break;
    if (!module.result || (skips && ShouldSkipModule(module, installed))) continue;
    found |= KeepModule(std::move(module), installed);
  }
  return found;
}

// True when the mode asks for this module.
bool CScrivo_ModuleManager::KeepModule(MODULEINFO offered,
                                       std::span<const _UpdaterInfo> installed) {
  MODULEINFO& module = *module_list_.emplace_back(std::make_unique<MODULEINFO>(std::move(offered)));
  module.mode = mode_;
  module.notify_window = notify_window_;
  module.package_path = GetPackagePath(module.url);
  if (module.update_mode == kServiceUpdateMode) list_result_.mode2 = true;

  if (EqualsIgnoreCase(mode_, kModeUpdateList)) {
    list_result_.show = true;
    return true;
  }
  if (EqualsIgnoreCase(AnsiToWide(mode_), module.name)) {
    module.queued = true;
  } else if (EqualsIgnoreCase(mode_, kModeAutoUpdater) && !ShouldSkipModule(module, installed)) {
    module.queued = list_result_.show = true;
  }
  if (EqualsIgnoreCase(mode_, kModeInternalService) && Contains(module.name, L"Updater") &&
      !IsApplicationUpdateCurrent(module, false)) {
    application_updates_.push_back(&module);
    return true;
  }
  return module.queued;
}

// An application update replaces a patch that is offered with it.
void CScrivo_ModuleManager::DropPatchWhenUpdater() {
  const MODULEINFO* patch = nullptr;
  for (const auto& module : module_list_) {
    if (Contains(module->name, L"Patch")) patch = module.get();
  }
  const bool replaced = std::ranges::any_of(module_list_, [patch](const auto& module) {
    return module.get() != patch && Contains(module->name, L"Updater");
  });
  if (replaced) DropModules([patch](const MODULEINFO& module) { return &module == patch; });
}

void CScrivo_ModuleManager::DropInternalServiceModules() {
  DropModules([](const MODULEINFO& module) {
    return module.update_mode == kServiceUpdateMode &&
           module.is_internal_service.starts_with(L"TRUE");
  });
}

std::wstring CScrivo_ModuleManager::GetPackagePath(std::wstring_view url) {
  const std::wstring application_data = platform::GetShellFolder(CSIDL_APPDATA);
  const std::wstring folder = application_data + L"\\Velmo Software\\Addon\\Install\\";
  const size_t slash = url.rfind(L'/');
  const std::wstring_view name = slash == url.npos ? L"" : url.substr(slash + 1);
  if (!application_data.empty() && CreateFolderPath(folder) && IsPlainFileName(name)) {
    return ConcatStrings(folder, name);
  }
  return temporary_packages_.emplace_back(TemporaryFile::Create(L"~upd")).path();
}

}  // namespace updater
