#include <windows.h>

#include <shlwapi.h>

#include "platform/library_search.h"
#include "updater/app/updater_app.h"
#include "updater/win32/elevated_step.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int) {
  // Before anything else: the elevated step runs as administrator.
  platform::SearchSystemFolderOnly();
  // The run time strips leading blanks, but a line of only blanks is not an empty one.
  const wchar_t* const command_line = *arguments ? arguments : PathGetArgsW(GetCommandLineW());
  if (const std::optional<int> exit_code = updater::RunElevatedStepIfAsked(command_line)) {
    return *exit_code;
  }
  return updater::CVelmo_UpdaterApp(command_line).Run();
}
