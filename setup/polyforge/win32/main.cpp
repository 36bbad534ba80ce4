// Polyforge: unpacks the installer package that it carries and runs the installer engine on it.
#include "platform/library_search.h"
#include "setup/polyforge/win32/polyforge_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  // It runs as administrator, often from a download folder that holds libraries of any name.
  platform::SearchSystemFolderOnly();
  polyforge::CPolyforgeApp app(command_line);
  app.InitInstance();
  return app.ExitInstance();
}
