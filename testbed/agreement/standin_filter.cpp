// Stands in for the editor's search filter: its registration leaves a file "registered" beside it.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"

extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  const std::wstring mark = platform::GetParentDirectory(library) + L"\\registered";
  return platform::WriteWholeFile(mark, {}) ? S_OK : E_FAIL;
}
