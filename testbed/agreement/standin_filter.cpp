// Stands in for the editor's search filter: its registration leaves a file "registered" beside it,
// which names the architecture of the build that was registered on its first line and the path that
// it was loaded from on its second, and a file "environment" with the registering process's
// variables, one NAME=value a line.
#include <string_view>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

std::string Environment() {
  const platform::UniqueResource<wchar_t*, FreeEnvironmentStringsW> block(GetEnvironmentStringsW());
  std::string lines;
  for (const wchar_t* variable = block.get(); variable && *variable;
       variable += wcslen(variable) + 1) {
    lines += platform::Narrow(variable) + '\n';
  }
  return lines;
}

bool Write(const std::wstring& path, std::string_view text) {
  return platform::WriteWholeFile(path, std::as_bytes(std::span(text)));
}

}  // namespace

extern "C" HRESULT WINAPI DllRegisterServer() {
  const std::wstring library = platform::GetModulePath(platform::CurrentModule());
  const std::wstring folder = platform::GetParentDirectory(library);
  constexpr std::string_view kArchitecture = sizeof(void*) == 8 ? "x64" : "x86";
  const std::string record = std::string(kArchitecture) + '\n' + platform::Narrow(library);
  // The record last, since tests wait for it.
  return Write(folder + L"\\environment", Environment()) && Write(folder + L"\\registered", record)
             ? S_OK
             : E_FAIL;
}
