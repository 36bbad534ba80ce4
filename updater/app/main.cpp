#include <windows.h>

#include <shlwapi.h>

#include "updater/app/updater_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int) {
  // The run time strips leading blanks, but a line of only blanks is not an empty one.
  return updater::CVelmo_UpdaterApp(*arguments ? arguments : PathGetArgsW(GetCommandLineW())).Run();
}
