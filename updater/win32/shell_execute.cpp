#include "updater/win32/shell_execute.h"

#include <shellapi.h>

#include "platform/com_ptr.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace updater {

std::optional<DWORD> RunThroughShell(const std::wstring& file, const std::wstring& parameters,
                                     Rights rights, int show_command) {
  const platform::ComApartment apartment;
  // Programs look for others in their working folder, before the system's. Elevated, one starts in
  // its own folder (a sealed one, or the system's) rather than in ours, which the user can change.
  const std::wstring folder =
      rights == Rights::kElevated ? platform::GetParentDirectory(file) : std::wstring();
  SHELLEXECUTEINFOW execute{
      .cbSize = sizeof(execute),
      // The callers report failures themselves, and their threads have no message loop.
      .fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
      .lpVerb = rights == Rights::kElevated ? L"runas" : nullptr,
      .lpFile = file.c_str(),
      .lpParameters = parameters.c_str(),
      .lpDirectory = folder.empty() ? nullptr : folder.c_str(),
      .nShow = show_command};
  if (!ShellExecuteExW(&execute)) return std::nullopt;
  return platform::WaitForExitCode(platform::UniqueHandle(execute.hProcess));
}

}  // namespace updater
