#include "setup/polyforge/win32/polyforge_app.h"

#include <optional>

#include "platform/machine_environment.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "settings/product.h"
#include "setup/polyforge/installer_job.h"
#include "setup/polyforge/languages.h"
#include "setup/polyforge/text.h"
#include "setup/polyforge/win32/console.h"
#include "setup/polyforge/win32/engine_log.h"
#include "setup/polyforge/win32/installed_products.h"
#include "setup/polyforge/win32/package_cache.h"
#include "setup/polyforge/win32/payload.h"
#include "setup/polyforge/win32/system_language.h"

namespace polyforge {
namespace {

// Every other exit code is the installer engine's, or the system's reason for not running it.
constexpr DWORD kExitSuccess = 0;
constexpr DWORD kExitBadCommandLine = 1;
constexpr DWORD kExitExtractionFailed = 3;
constexpr DWORD kExitNoLogFile = 5;
constexpr DWORD kExitNoCacheFolder = 7;

constexpr wchar_t kDefaultLogName[] = L"velmo_setup.log";
// The system's limit, which counts the terminator.
constexpr size_t kCommandLineCapacity = 32767;

void PrintUsage() { WriteConsoleMessage(UsageText()); }

// A path from a drive's root or a share's, which names the same file from any current folder.
bool IsFullPath(std::wstring_view path) {
  const auto is_separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  return (path.size() >= 3 && path[1] == L':' && is_separator(path[2])) ||
         (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]));
}

// From here on this process, the installer functions that it calls itself and the engine that it
// starts see only the machine's variables, as the system gives them to a process that no user
// started. What this process was started with may hold the variables of a user's keys, which the
// user may set: a runtime's profiler that the engine would load, or the temporary folder where the
// installer functions may write what they work on. The block, or nothing when it cannot be had.
std::optional<std::wstring> TakeMachineEnvironment() {
  std::wstring block = platform::MachineEnvironmentBlock(L"");
  if (block.empty()) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return std::nullopt;
  }
  if (!SetEnvironmentStringsW(block.data())) return std::nullopt;
  return block;
}

Outcome RunEngine(const InstallerJob& job, const std::wstring& command_line,
                  const std::wstring& environment) {
  if (command_line.size() >= kCommandLineCapacity) return job.Failed(ERROR_FILENAME_EXCED_RANGE);

  // It works in the system's folder, never in the folder that Polyforge was started from, which a
  // standard user may have filled with libraries of their own.
  const std::wstring system = platform::GetSystemFolder();
  const platform::UniqueHandle engine = platform::StartProcess(
      system + L"\\msiexec.exe", command_line, NORMAL_PRIORITY_CLASS, system.c_str(), &environment);
  if (!engine) return job.Failed(GetLastError());

  WriteConsoleMessage(job.ProgressMessage());
  const std::optional<DWORD> exit_code = platform::WaitForExitCode(engine);
  return exit_code ? job.Finished(*exit_code) : job.Failed(GetLastError());
}

}  // namespace

void CPolyforgeApp::InitInstance() {
  instance_mutex_.reset(CreateMutexW(nullptr, FALSE, settings::kSetupMutex));
  if (GetLastError() != ERROR_ALREADY_EXISTS) exit_code_ = DoJob();
}

DWORD CPolyforgeApp::DoJob() const {
  if (HasOption(options_, OptionId::kUnknown)) {
    WriteConsoleMessage(L"Command incorrect.", Tone::kError);
    PrintUsage();
    return kExitBadCommandLine;
  }
  if (HasOption(options_, OptionId::kHelp)) {
    PrintUsage();
    return kExitSuccess;
  }
  return HasOption(options_, OptionId::kExtract) ? Extract() : RunInstaller();
}

DWORD CPolyforgeApp::Extract() const {
  const bool has_target = !GetOption(options_, OptionId::kExtract).values.front().empty();
  const std::wstring target =
      has_target ? PathOption(OptionId::kExtract) : platform::GetCurrentFolder();
  if (!ExtractPayloads(target)) {
    WriteConsoleMessage(L"Can not extract files in the package.", Tone::kError);
    return kExitExtractionFailed;
  }
  WriteConsoleMessage(L"\n\nPayloads have been successfully extracted to \"" + target + L"\"\r\n");
  return kExitSuccess;
}

DWORD CPolyforgeApp::RunInstaller() const {
  const std::wstring_view language = ChooseLanguage();

  // Read from the machine's registry, never expanded from this process's variables.
  const std::wstring shared_data = platform::MachineApplicationDataFolder();
  if (shared_data.empty()) return kExitNoCacheFolder;
  std::optional<PackageCache> cache = PackageCache::Prepare(
      shared_data, std::wstring(settings::kProductCode) + L'v' + settings::kProductVersion);
  if (!cache || !ExtractPayloads(cache->handle())) return kExitExtractionFailed;

  // By default in the temporary folder of whoever started this program, as the usage text says,
  // which is read before this program takes the machine's variables. The log's own rights and its
  // held folders make that place safe for the engine.
  std::wstring log_path = PathOption(OptionId::kLog);
  if (log_path.empty()) log_path = platform::GetTempFolder() + kDefaultLogName;
  // In full, since the engine works in another folder; one given in full stays as it was typed.
  if (!IsFullPath(log_path)) log_path = platform::GetAbsolutePath(log_path);
  std::optional<EngineLog> log = EngineLog::Make(log_path);
  if (!log) {
    WriteConsoleMessage(L"Could not create the log file.", Tone::kError);
    return kExitNoLogFile;
  }

  const InstallerJob job(options_, IsProductInstalled(settings::kProductCode));
  const Outcome outcome = [&] {
    const std::optional<std::wstring> environment = TakeMachineEnvironment();
    if (!environment) return job.Failed(GetLastError());
    ApplyOldEditionWorkaround();
    return RunEngine(job, job.CommandLine(cache->folder(), log_path, language), *environment);
  }();
  log.reset();
  WriteConsoleMessage(outcome.message, outcome.is_error ? Tone::kError : Tone::kNormal);

  // An installed product needs its package again for repairs.
  if (!IsProductInstalled(settings::kProductCode)) cache->Remove();
  return outcome.exit_code;
}

std::wstring_view CPolyforgeApp::ChooseLanguage() const {
  const OptionRecord option = GetOption(options_, OptionId::kLang);
  if (option.values.empty()) {
    return MatchLanguage(GetSystemLanguageTag(GetSystemDefaultUILanguage()));
  }

  if (!IsSupportedLanguage(option.values.front())) {
    WriteConsoleMessage(
        L"The specified language is not supported. Try to use the most suitable language.");
  }
  return MatchLanguage(option.values.front());
}

std::wstring CPolyforgeApp::PathOption(OptionId id) const {
  const OptionRecord option = GetOption(options_, id);
  return option.values.empty() ? L"" : TrimChars(option.values.front(), L"\"");
}

}  // namespace polyforge
