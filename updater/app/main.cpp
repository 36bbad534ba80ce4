#include <windows.h>

#include "updater/app/updater_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  return updater::CVelmo_UpdaterApp(command_line).Run();
}
