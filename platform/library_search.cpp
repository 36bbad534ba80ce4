#include "platform/library_search.h"

#include "platform/paths.h"

namespace platform {

void SearchSystemFolderOnly() {
  // Windows 7 has the function only with its update of 2011.
  const auto set_default_directories = FindSystemFunction<decltype(&SetDefaultDllDirectories)>(
      L"kernel32.dll", "SetDefaultDllDirectories");
  if (set_default_directories && set_default_directories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  // Without it the program's own folder stays first in the search; an empty name at least takes the
  // current folder out.
  SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (const HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return library;
  }
  // A system without the flag.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  // The manifest's assembly by its name, which the loader takes from the system's side-by-side
  // store before it looks in any folder; a full path would get the system folder's older version
  // instead.
  ACTCTX_SECTION_KEYED_DATA assembly{.cbSize = sizeof(assembly)};
  if (FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name,
                               &assembly)) {
    return LoadLibraryW(name);
  }
  // Anything else by full path, with its own folder first for what it needs.
  return LoadLibraryExW(JoinPath(GetSystemFolder(), name).c_str(), nullptr,
                        LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace platform
