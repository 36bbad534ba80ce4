// The module manager's downloads and their progress.
#include <algorithm>
#include <utility>

#include "updater/download_rules.h"
#include "updater/engine_strings.h"
#include "updater/package_reader.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/speed_probe.h"

namespace updater {

std::shared_ptr<tparam_http_download_t> CScrivo_ModuleManager::download_task() const {
  const std::lock_guard lock(task_mutex_);
  return download_task_;
}

void CScrivo_ModuleManager::StartDownload(const MODULEINFO* module) {
  if (hold_ || !module) return;
  // A module whose size the answer leaves out is held to the largest package that can be read.
  const uint64_t announced = module->SizeInBytes();
  const uint64_t longest = announced ? LongestBodyFor(announced) : kLargestPackage;
  StartFileDownload(module->url, module->package_path, ParseDecimal(module->size),
                    {.origin_scheme = answer_scheme_,
                     .announced_size = announced,
                     .longest_body = std::min(longest, kLargestPackage)});
}

void CScrivo_ModuleManager::StartFileDownload(const std::wstring& url, const std::wstring& path,
                                              int rate_cap, DownloadRules rules) {
  StopDownload();
  // Held until the task is stored, which its first progress report asks for.
  const std::lock_guard lock(task_mutex_);
  busy_ = false;
  rate_meter_.Reset(rate_cap);
  progress_throttle_ = {};
  download_task_ = StartHttpDownload(url, path, *this, notify_window_, std::move(rules));
}

void CScrivo_ModuleManager::PauseDownload() {
  if (const auto task = download_task()) task->Pause();
}

void CScrivo_ModuleManager::ResumeDownload() {
  if (const auto task = download_task()) task->Resume();
}

void CScrivo_ModuleManager::StopDownload() {
  std::unique_lock lock(task_mutex_);
  const auto task = std::exchange(download_task_, nullptr);
  const TemporaryFile answer_file = std::move(answer_file_);
  // The worker may be inside a call that needs the lock, and Detach() waits for that call.
  lock.unlock();
  if (task) task->Detach();
}

void CScrivo_ModuleManager::OnProgress(uint32_t received) {
  const auto task = download_task();
  const uint64_t total = task ? task->GetTotalSize() : 0;
  if (total == 0 || busy_) return;

  received = static_cast<uint32_t>(std::min<uint64_t>(received, total));
  const DWORD now = GetTickCount();
  rate_meter_.AddSample(received, now);
  const auto position = static_cast<int>(uint64_t{received} * kDownloadProgressRange / total);
  if (!progress_throttle_.ShouldReport(position, now)) return;
  Post(kMsgDownloadProgress, position, position);
  Post(kMsgCheckProgress, position, position);
  Post(kMsgDownloadRate, received, rate_meter_.GetRate());
}

bool CScrivo_ModuleManager::ConfirmQuitWhileDownloading(HWND owner) {
  if (!download_task()) return true;
  const bool application = current_module_ && current_module_->IsApplicationUpdate();
  const std::wstring question = FormatLanguageString(
      application ? IDS_QUIT_APPLICATION_DOWNLOAD : IDS_QUIT_ADDON_DOWNLOAD, {GetAppTitle()});
  return context_.ShowMessage(owner, question, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

std::wstring CScrivo_ModuleManager::DownloadFilePath() const {
  const auto task = download_task();
  return task && !busy_ ? task->GetFilePath() : L"";
}

void CScrivo_ModuleManager::SumDownloadSizes() {
  uint64_t sum = 0;
  for (const MODULEINFO* module : download_list_) sum += module->SizeInBytes();
  total_size_ = static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX));
}

int CScrivo_ModuleManager::GetFirstDownloadRate() {
  const MODULEINFO* const first = DownloadListAt(0);
  if (!first) return 0;
  const int rate = static_cast<int>(MeasureDownloadSpeed(context_, first->url, answer_scheme_));
  return rate != 0 ? rate : kAssumedRate;
}

std::wstring CScrivo_ModuleManager::GetFirstDownloadDescription() const {
  const MODULEINFO* const first = DownloadListAt(0);
  return first ? first->description : L"";
}

std::wstring CScrivo_ModuleManager::FormatTimeRemaining(uint32_t total, uint32_t received,
                                                        uint32_t rate,
                                                        bool at_least_one_second) const {
  return updater::FormatTimeRemaining(time_texts_, total, received, rate, at_least_one_second);
}

}  // namespace updater
