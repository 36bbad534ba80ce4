#include "viewer/win32/filter_registration.h"

#include <windows.h>

#include <shellapi.h>

#include <span>

#include "platform/library_search.h"
#include "platform/machine_environment.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/protected_files.h"
#include "platform/registry_key.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"

namespace viewer {
namespace {

// Where the package records the installation, in the 32-bit view, which only administrators
// write.
constexpr wchar_t kInstallationKey[] = LR"(SOFTWARE\Velmo Software\Velmo TesseloPDF)";
constexpr wchar_t kInstallationValue[] = L"InstallPath";
constexpr wchar_t kFilterFolder[] = L"Velmo PDF IFilter";

// Windows without the function is 32-bit.
bool Is64BitWindows() {
  const auto is_wow64_process =
      platform::FindSystemFunction<decltype(&IsWow64Process)>(L"kernel32.dll", "IsWow64Process");
  BOOL is_emulated = FALSE;
  return sizeof(void*) == 8 ||
         (is_wow64_process && is_wow64_process(GetCurrentProcess(), &is_emulated) && is_emulated);
}

// True when this program is the one that the package installed, not a copy elsewhere.
bool IsInstalledProgram(const std::wstring& product) {
  return !product.empty() && platform::LiesUnder(platform::GetModulePath(), product);
}

}  // namespace

std::wstring InstalledProductFolder() {
  const auto key = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, kInstallationKey,
                                               KEY_QUERY_VALUE | KEY_WOW64_32KEY);
  return key.ReadString(kInstallationValue).value_or(L"");
}

void RunElevatedRegistration() {
  // A copy elsewhere would only refuse, after the user had been asked for nothing.
  if (!IsInstalledProgram(InstalledProductFolder())) return;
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

void RegisterFilter() {
  // The registration lasts after this program has ended, for every user and service that loads
  // the filter: its folder must be one that nobody else can change, taken from where the package
  // put it and never from where this program was started.
  const std::wstring product = InstalledProductFolder();
  if (!IsInstalledProgram(product)) return;
  const std::wstring folder = platform::JoinPath(product, kFilterFolder);
  const platform::UniqueHandle held_folder = platform::OpenFolder(
      nullptr, folder, READ_CONTROL | FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE);
  if (!held_folder || !platform::IsChangedOnlyByAdministrators(held_folder.get()) ||
      !platform::IsKeptByAdministrators(folder)) {
    return;
  }

  // Only the publisher's own library, judged as it is held, so that nobody can change or replace
  // it before the tool has ended, and one whose own rights let nobody else write it afterwards.
  // A missing one is never looked for elsewhere.
  const std::wstring name = FilterFileName();
  const platform::UniqueFile library =
      platform::OpenPlainFile(held_folder.get(), name, GENERIC_READ, FILE_SHARE_READ);
  const signature_check::SignerRule publisher = signature_check::PublisherRule();
  if (!library || !platform::IsChangedOnlyByAdministrators(library.get()) ||
      !signature_check::IsFileSignedBy(library.get(), name, std::span(&publisher, 1))) {
    return;
  }

  RunRegistrationTool(platform::JoinPath(folder, name));
}

const wchar_t* FilterFileName() { return Is64BitWindows() ? L"Pagesift_x64.dll" : L"Pagesift.dll"; }

void RunRegistrationTool(const std::wstring& library) {
  // By its full path, from the system's folder and in it, so that nothing of the user's is found
  // instead; and started directly, since the shell would take the command for programs from the
  // user's own settings too, which the user's programs can change. With the machine's variables
  // only: those that the user sets, which the system hands to the user's elevated programs as well,
  // could have it load code of the user's (a profiler, say) with an administrator's rights.
  const std::wstring environment = platform::MachineEnvironmentBlock(L"");
  if (environment.empty()) return;
  const std::wstring system = platform::GetSystemFolder();
  const std::wstring tool = system + L"\\regsvr32.exe";
  const platform::UniqueHandle registration = platform::StartProcess(
      tool, L"regsvr32 \"" + library + L"\" -s", 0, system.c_str(), &environment);
  if (registration) platform::WaitForExitCode(registration);
}

}  // namespace viewer
