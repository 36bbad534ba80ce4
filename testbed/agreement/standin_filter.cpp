// Stands in for the editor's search filter: its registration leaves a file "registered" beside it,
// which names the architecture of the build that was registered on its first line and the path that
// it was loaded from on its second.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/text.h"

extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  const std::wstring mark = platform::GetParentDirectory(library) + L"\\registered";
  constexpr std::string_view kArchitecture = sizeof(void*) == 8 ? "x64" : "x86";
  const std::string record = std::string(kArchitecture) + '\n' + platform::Narrow(library);
  return platform::WriteWholeFile(mark, std::as_bytes(std::span(record))) ? S_OK : E_FAIL;
}
