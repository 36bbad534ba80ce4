// Pactview: shows the licence agreement, and exits with 1 when the user accepts it.
#include "platform/library_search.h"
#include "viewer/win32/viewer_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int) {
  // Its registration copy runs as administrator, and may lie beside libraries of the user's.
  platform::SearchSystemFolderOnly();
  return viewer::CPactglass_ExeApp(arguments).Run();
}
