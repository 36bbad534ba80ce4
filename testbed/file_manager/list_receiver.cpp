// Stands in for the editor that the shell extension starts: writes its parameters, as UTF-8, into
// "received.txt" beside itself.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* parameters, int) {
  const std::wstring folder = platform::GetParentDirectory(platform::GetModulePath());
  const std::wstring draft = folder + L"\\received.tmp";
  const std::string text = platform::Narrow(parameters);
  // Renamed into place, so that whoever waits for the file never sees half of it.
  return !(platform::WriteWholeFile(draft, std::as_bytes(std::span(text))) &&
           MoveFileW(draft.c_str(), (folder + L"\\received.txt").c_str()));
}
