#include "updater/win32/step_client.h"

#include <shellapi.h>

#include <string>

#include "platform/com_ptr.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "updater/product_names.h"
#include "updater/win32/elevated_step.h"
#include "updater/win32/step_places.h"

namespace updater {

std::optional<StepChannel> StartElevatedStep() {
  const std::wstring installed = InstalledProgramFolder();
  const std::wstring program = platform::JoinPath(installed, kUpdaterProgram);
  if (installed.empty() || !platform::IsFile(program)) return std::nullopt;
  StepChannel channel = StepChannel::Serve();
  if (!channel) return std::nullopt;

  const platform::ComApartment apartment;
  const std::wstring parameters = kElevatedStepSwitch + (L' ' + std::to_wstring(channel.number()));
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
  if (!channel.WaitForStep(process.get())) return std::nullopt;
  return channel;
}

}  // namespace updater
