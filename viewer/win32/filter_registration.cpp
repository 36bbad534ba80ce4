#include "viewer/win32/filter_registration.h"

#include <windows.h>

#include <shellapi.h>

#include <span>

#include "platform/library_search.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"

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
  const std::wstring library =
      platform::JoinPath(folder, Is64BitWindows() ? L"Pagesift_x64.dll" : L"Pagesift.dll");
  // Only the publisher's own library, held so that nobody can change or replace it before the tool
  // has ended. A missing one is never looked for elsewhere.
  const signature_check::SignerRule publisher = signature_check::PublisherRule();
  const platform::UniqueFile verified =
      signature_check::OpenFileSignedBy(library, std::span(&publisher, 1));
  if (!verified) return;

  // By its full path, from the system's folder, so that nothing of the user's is found instead.
  const std::wstring system = platform::GetSystemFolder();
  const std::wstring tool = system + L"\\regsvr32.exe";
  const std::wstring arguments = L'"' + library + L"\" -s";
  SHELLEXECUTEINFOW start{.cbSize = sizeof(start),
                          .fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI,
                          .lpVerb = L"open",
                          .lpFile = tool.c_str(),
                          .lpParameters = arguments.c_str(),
                          .lpDirectory = system.c_str(),
                          .nShow = SW_HIDE};
  ShellExecuteExW(&start);
  if (const platform::UniqueHandle registration{start.hProcess}) {
    platform::WaitForExitCode(registration);
  }
}

}  // namespace viewer
