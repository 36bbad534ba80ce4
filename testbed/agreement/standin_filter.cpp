// Stands in for the editor's search filter: its registration leaves a file "registered" beside it,
// which holds the path that it was loaded from.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/text.h"

extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  const std::wstring mark = platform::GetParentDirectory(library) + L"\\registered";
  const std::string path = platform::Narrow(library);
  return platform::WriteWholeFile(mark, std::as_bytes(std::span(path))) ? S_OK : E_FAIL;
}
