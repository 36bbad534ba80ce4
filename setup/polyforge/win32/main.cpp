// Polyforge: unpacks the installer package that it carries and runs the installer engine on it.
#include "setup/polyforge/win32/polyforge_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  polyforge::CPolyforgeApp app(command_line);
  app.InitInstance();
  return app.ExitInstance();
}
