#include "updater/app/single_instance.h"

#include <cstring>
#include <utility>

#include "ui/window_ref.h"
#include "updater/app/resources/ids.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

constexpr wchar_t kHandOverMutex[] = L"WriteRegiter_Tendmate";
constexpr wchar_t kTitleMutex[] = L"Velmo TesseloPDF Update";
constexpr DWORD kStartUpDelayMilliseconds = 100;

using MutexLock = platform::UniqueResource<HANDLE, ReleaseMutex>;

// Empty when the mutex could not be had in time.
MutexLock Lock(const platform::UniqueHandle& mutex, DWORD milliseconds) {
  const DWORD result = WaitForSingleObject(mutex.get(), milliseconds);
  return MutexLock(result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? mutex.get() : nullptr);
}

void SendCommandLine(HWND window, std::wstring text) {
  const COPYDATASTRUCT data{.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)),
                            .lpData = text.data()};
  ui::WindowRef(window).Send(WM_COPYDATA, 0, &data);
}

void ShowRunningDialog() {
  const std::wstring title = GetAppTitle();
  const HWND dialog = FindWindowW(L"#32770", title.c_str());
  if (dialog && SetForegroundWindow(dialog)) return;
  MessageBoxW(nullptr, LoadLanguageString(IDS_ALREADY_RUNNING).c_str(), title.c_str(),
              MB_ICONINFORMATION);
}

}  // namespace

SingleInstance::SingleInstance() : hand_over_mutex_(CreateMutexW(nullptr, TRUE, kHandOverMutex)) {
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  const MutexLock initial_ownership(created ? hand_over_mutex_.get() : nullptr);
  Sleep(kStartUpDelayMilliseconds);
  SetLastError(ERROR_SUCCESS);
  platform::UniqueHandle title_mutex(CreateMutexW(nullptr, FALSE, kTitleMutex));
  // A later instance lets go at once: while it waits for the user it must not pass for the first.
  if (GetLastError() != ERROR_ALREADY_EXISTS) title_mutex_ = std::move(title_mutex);
}

void SingleInstance::HandOver(const std::wstring& command_line,
                              const CUpdaterCommandInfo& command) const {
  if (const HWND main_window = FindWindowW(MAIN_WINDOW_CLASS, nullptr)) {
    if (command.internal_service()) return;
    const MutexLock lock = Lock(hand_over_mutex_, INFINITE);
    SetForegroundWindow(main_window);
    SendCommandLine(main_window, command_line);
  } else if (const HWND prompt = FindWindowW(AUTO_UPDATE_CLASS, nullptr)) {
    const MutexLock lock = Lock(hand_over_mutex_, INFINITE);
    SetForegroundWindow(prompt);
  } else if (!command.updater() ||
             EqualsIgnoreCase(WideToAnsi(command.GetType()), kModeUpdateList)) {
    if (const MutexLock lock = Lock(hand_over_mutex_, 0)) ShowRunningDialog();
  }
}

std::wstring ReadHandedOverText(const COPYDATASTRUCT* data) {
  if (!data || !data->lpData) return {};
  std::wstring text(data->cbData / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), data->lpData, text.size() * sizeof(wchar_t));
  return text.substr(0, text.find(L'\0'));
}

}  // namespace updater
