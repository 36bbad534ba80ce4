#include "updater/win32/elevated_step.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "updater/product_names.h"
#include "updater/step_protocol.h"
#include "updater/text.h"
#include "updater/win32/program_run.h"
#include "updater/win32/step_channel.h"
#include "updater/win32/step_jobs.h"
#include "updater/win32/step_places.h"

namespace updater {
namespace {

// A decimal number that fits its type, and nothing else. Nineteen digits never overflow.
template <class Number>
std::optional<Number> ParseNumber(std::wstring_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  unsigned long long value = 0;
  for (const wchar_t digit : text) {
    if (digit < L'0' || digit > L'9') return std::nullopt;
    value = value * 10 + (digit - L'0');
  }
  if (value > static_cast<unsigned long long>(static_cast<Number>(-1))) return std::nullopt;
  return static_cast<Number>(value);
}

// Starts the copy in the step folder, which inherits the pipe and the held folder, and nothing
// else, with the plan as it was approved. It works in the system's folder, so that the folder that
// it inherits is never its current one, and has the machine's environment, never the user's.
bool StartStagedCopy(const StepFolder& folder, const StepChannel& channel, std::wstring_view plan) {
  HANDLE inherited[] = {channel.handle(), folder.handle()};
  for (const HANDLE handle : inherited) {
    if (!SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) return false;
  }
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<std::byte> list_memory(size);
  auto* const list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_memory.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return false;
  const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                inherited, sizeof(inherited), nullptr, nullptr);
  STARTUPINFOEXW startup{.StartupInfo = {.cb = sizeof(startup)}, .lpAttributeList = list};
  const std::wstring program = platform::JoinPath(folder.path(), kUpdaterProgram);
  const std::wstring system = platform::GetSystemFolder();
  std::wstring environment =
      EnvironmentForStagedProgram(platform::JoinPath(folder.path(), kStepTemporaryFolder));
  std::wstring command_line = L'"' + program + L"\" " + kStagedStepSwitch;
  for (const HANDLE handle : inherited) {
    command_line += L' ' + std::to_wstring(reinterpret_cast<uintptr_t>(handle));
  }
  command_line.append(L" ").append(plan);
  PROCESS_INFORMATION started{};
  const bool ok =
      listed && !environment.empty() &&
      CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                     EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                     environment.data(), system.c_str(), &startup.StartupInfo, &started);
  DeleteProcThreadAttributeList(list);
  if (!ok) return false;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

// The first process, from the installed program. The step's folder is made before the pipe is
// opened, so that the user's side learns from the exit code why nothing could start.
int LaunchFromProgramFolder(uint32_t pipe_number, std::wstring_view plan) {
  const std::wstring program = platform::GetModulePath();
  const std::wstring installed = InstalledProgramFolder();
  // Nobody but administrators may be able to change its folder or any folder above it: whoever
  // could might have put beside it a library that it loads as administrator, or renamed the folder
  // away and put one of their own with a program of their own in its place. They are held for
  // looking through alone, which no one who reads them can keep us from.
  const platform::UniqueHandle kept =
      installed.empty() || !platform::LiesUnder(program, installed)
          ? platform::UniqueHandle()
          : platform::OpenKeptFolders(platform::GetParentDirectory(program), 0,
                                      FILE_TRAVERSE | READ_CONTROL);
  if (!kept) return kStepMisplaced;
  // A copy of the program that the administrator agreed to start.
  const platform::UniqueFile own = OpenOwnProgram();
  if (!own) return kStepMisplaced;

  const StagingRoot root = StagingRoot::Open();
  if (!root) return kStepNoFolder;
  RemoveStaleSteps(root.handle());
  const StepFolder folder = StepFolder::Create(root);
  // Held from its making until it has started, in a folder that was made empty with its rights and
  // has been held since.
  const platform::UniqueFile copy =
      folder ? CopyAndHold(folder.handle(), kUpdaterProgram, own.get()) : platform::UniqueFile();
  if (!copy) return kStepNoFolder;

  const StepChannel channel = StepChannel::Open(pipe_number);
  if (!channel) return kStepNoChannel;
  return StartStagedCopy(folder, channel, plan) ? kStepDone : kStepNotStarted;
}

// The copy in the step folder.
int RunStaged(uintptr_t pipe_handle, uintptr_t folder_handle, const StepPlan& plan) {
  // What was handed down is checked again, not trusted.
  const StagingRoot root = StagingRoot::Open();
  const StepFolder folder = StepFolder::Adopt(folder_handle, root);
  if (!folder) return kStepMisplaced;
  StepChannel channel = StepChannel::Adopt(pipe_handle);
  if (!channel) return kStepNoChannel;
  RunStepJob(channel, folder, plan);
  folder.Empty();
  return kStepDone;
}

}  // namespace

std::optional<int> RunElevatedStepIfAsked(std::wstring_view command_line) {
  const auto [name, value, found] = SplitAtFirst(command_line, L" ");
  if (name == kElevatedStepSwitch) {
    const auto [pipe, plan_text, with_plan] = SplitAtFirst(value, L" ");
    const std::optional<uint32_t> number = ParseNumber<uint32_t>(pipe);
    if (!number) return kStepNoChannel;
    return ParseStepPlan(plan_text) ? LaunchFromProgramFolder(*number, plan_text) : kStepNoPlan;
  }
  if (name == kStagedStepSwitch) {
    const auto [pipe, rest, both] = SplitAtFirst(value, L" ");
    const auto [folder, plan_text, with_plan] = SplitAtFirst(rest, L" ");
    const std::optional<uintptr_t> pipe_handle = ParseNumber<uintptr_t>(pipe);
    const std::optional<uintptr_t> folder_handle = ParseNumber<uintptr_t>(folder);
    const std::optional<StepPlan> plan = ParseStepPlan(plan_text);
    if (!plan) return kStepNoPlan;
    return pipe_handle && folder_handle ? RunStaged(*pipe_handle, *folder_handle, *plan)
                                        : kStepNoChannel;
  }
  return std::nullopt;
}

}  // namespace updater
