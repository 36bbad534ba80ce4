// Stands in for the editor's search filter: its registration leaves a file "registered" beside it,
// which names the architecture of the build that was registered.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"

extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  const std::wstring mark = platform::GetParentDirectory(library) + L"\\registered";
  constexpr std::string_view kArchitecture = sizeof(void*) == 8 ? "x64" : "x86";
  return platform::WriteWholeFile(mark, std::as_bytes(std::span(kArchitecture))) ? S_OK : E_FAIL;
}
