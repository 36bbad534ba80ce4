#include "updater/win32/shell_execute.h"

#include <shellapi.h>

#include "platform/com_ptr.h"
#include "platform/process.h"

namespace updater {

std::optional<DWORD> RunThroughShell(const std::wstring& file, const std::wstring& parameters,
                                     Rights rights, int show_command) {
  const platform::ComApartment apartment;
  SHELLEXECUTEINFOW execute{
      .cbSize = sizeof(execute),
      // The callers report failures themselves, and their threads have no message loop.
      .fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
      .lpVerb = rights == Rights::kElevated ? L"runas" : nullptr,
      .lpFile = file.c_str(),
      .lpParameters = parameters.c_str(),
      .nShow = show_command};
  if (!ShellExecuteExW(&execute)) return std::nullopt;
  return platform::WaitForExitCode(platform::UniqueHandle(execute.hProcess));
}

}  // namespace updater
