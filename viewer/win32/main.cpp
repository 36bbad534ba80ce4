// Pactview: shows the licence agreement, and exits with 1 when the user accepts it.
#include "viewer/win32/viewer_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int) {
  return viewer::CPactglass_ExeApp(arguments).Run();
}
