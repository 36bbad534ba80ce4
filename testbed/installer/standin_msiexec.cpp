// Takes the installer engine's place: writes its command line as UTF-8 into the file that
// STANDIN_RECORD names, and its current folder into the one that STANDIN_FOLDER_RECORD names, if
// any, and exits with the code in STANDIN_EXIT_CODE.
#include <cstdlib>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  const std::string command_line = platform::Narrow(GetCommandLineW());
  platform::WriteWholeFile(_wgetenv(L"STANDIN_RECORD"), std::as_bytes(std::span(command_line)));
  if (const wchar_t* folder_record = _wgetenv(L"STANDIN_FOLDER_RECORD")) {
    const std::string folder = platform::Narrow(platform::GetCurrentFolder());
    platform::WriteWholeFile(folder_record, std::as_bytes(std::span(folder)));
  }
  return _wtoi(_wgetenv(L"STANDIN_EXIT_CODE"));
}
