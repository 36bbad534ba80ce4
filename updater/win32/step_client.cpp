#include "updater/win32/step_client.h"

#include <shellapi.h>

#include <string>

#include "platform/com_ptr.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/unique_handle.h"
#include "updater/product_names.h"
#include "updater/step_protocol.h"
#include "updater/win32/elevated_step.h"
#include "updater/win32/step_places.h"

namespace updater {

std::optional<StepChannel> StartElevatedStep(std::wstring_view plan, StepFailure* failure) {
  if (failure) *failure = StepFailure::kNotStarted;
  const std::wstring installed = InstalledProgramFolder();
  const std::wstring program = platform::JoinPath(installed, kUpdaterProgram);
  if (installed.empty() || !platform::IsFile(program)) return std::nullopt;
  StepChannel channel = StepChannel::Serve();
  if (!channel) return std::nullopt;

  const platform::ComApartment apartment;
  const std::wstring parameters =
      kElevatedStepSwitch + (L' ' + std::to_wstring(channel.number()) + L' ').append(plan);
  const std::wstring folder = platform::GetSystemFolder();
  SHELLEXECUTEINFOW execute{
      .cbSize = sizeof(execute),
      // The callers report failures themselves, and their threads have no message loop.
      .fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
      .lpVerb = L"runas",
      .lpFile = program.c_str(),
      .lpParameters = parameters.c_str(),
      .lpDirectory = folder.c_str(),
      .nShow = SW_HIDE};
  if (!ShellExecuteExW(&execute) || !execute.hProcess) return std::nullopt;
  const platform::UniqueHandle process(execute.hProcess);
  if (channel.WaitForStep(process.get())) return channel;
  DWORD exit_code = 0;
  if (failure && WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(process.get(), &exit_code) && exit_code == kStepNoFolder) {
    *failure = StepFailure::kNoStagingPlace;
  }
  return std::nullopt;
}

std::optional<StepChannel> StartElevatedStep() {
  return StartElevatedStep(FormatStepPlan(StepPlan{.job = StepJob::kOfferCheck}).value_or(L""));
}

}  // namespace updater
