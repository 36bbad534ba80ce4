#include "updater/win32/partner_installers.h"

#include <optional>
#include <string>

#include "updater/paths.h"
#include "updater/win32/folders.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/shell_execute.h"

namespace updater {
namespace {

constexpr wchar_t kWpsUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kingsoft Office";

// No file when there is no program or it cannot be copied.
TemporaryFile CopyProgram(const std::optional<std::wstring>& program, const wchar_t* prefix) {
  if (!program) return {};
  const TemporaryFile name = TemporaryFile::Create(prefix);
  const std::wstring copy = GetFolderPart(name.path()) + GetPathTitle(name.path()) + L".exe";
  if (name.path().empty() || !CopyFileW(program->c_str(), copy.c_str(), FALSE)) return {};
  return TemporaryFile(copy);
}

std::optional<DWORD> RunHidden(const TemporaryFile& program, const std::wstring& parameters) {
  if (program.path().empty()) return std::nullopt;
  return RunThroughShell(program.path(), parameters, Rights::kInherited, SW_HIDE);
}

}  // namespace

void RunPartnerInstallers(const FirstRunSwitches& switches, ReportFacts& facts) {
  // Copied at once, because the installer that left it behind may clean up while the other runs.
  const TemporaryFile youdao = CopyProgram(switches.youdao_installer, L"youdao");
  if (switches.wps_tool) {
    RunHidden(CopyProgram(switches.wps_tool, L"Wps"), switches.wps_parameters);
    facts.wps_installed =
        !ReadRegistryText(HKEY_LOCAL_MACHINE, kWpsUninstallKey, L"UninstallString").empty();
  }
  facts.youdao_installed = RunHidden(youdao, switches.youdao_parameters) == DWORD{0};
}

}  // namespace updater
