#include "viewer/win32/filter_registration.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/library_search.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace viewer {
namespace {

// Windows without the function is 32-bit.
bool Is64BitWindows() {
  const auto is_wow64_process =
      platform::FindSystemFunction<decltype(&IsWow64Process)>(L"kernel32.dll", "IsWow64Process");
  BOOL is_emulated = FALSE;
  return sizeof(void*) == 8 ||
         (is_wow64_process && is_wow64_process(GetCurrentProcess(), &is_emulated) && is_emulated);
}

}  // namespace

void RunElevatedRegistration() {
  const std::wstring program = platform::GetModulePath();
  SHELLEXECUTEINFOW start{.cbSize = sizeof(start),
                          .fMask = SEE_MASK_NOCLOSEPROCESS,
                          .lpVerb = L"runas",
                          .lpFile = program.c_str(),
                          .lpParameters = L"-regsvrDll ",
                          .nShow = SW_SHOWNORMAL};
  ShellExecuteExW(&start);
  if (const platform::UniqueHandle copy{start.hProcess}) platform::WaitForExitCode(copy);
}

void RegisterFilter(const std::wstring& folder) {
  // From any other folder the tool would load whatever library has the filter's name there.
  if (!SetCurrentDirectoryW(folder.c_str())) return;
  const std::wstring tool = platform::GetSystemFolder() + L"\\regsvr32.exe";
  const wchar_t* arguments = Is64BitWindows() ? L"Pagesift_x64.dll -s" : L"Pagesift.dll -s";
  ShellExecuteW(nullptr, L"open", tool.c_str(), arguments, L"", SW_HIDE);
}

}  // namespace viewer
