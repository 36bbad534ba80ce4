#include "platform/library_search.h"

#include "platform/paths.h"

namespace platform {

void SearchSystemFolderOnly() {
  // Windows 7 has the function only with its update of 2011.
  const auto set_default_directories = FindSystemFunction<decltype(&SetDefaultDllDirectories)>(
      L"kernel32.dll", "SetDefaultDllDirectories");
  if (set_default_directories) set_default_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (const HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return library;
  }
  // A system without the flag: by full path, and its own folder first for what it needs.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  return LoadLibraryExW(JoinPath(GetSystemFolder(), name).c_str(), nullptr,
                        LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace platform
