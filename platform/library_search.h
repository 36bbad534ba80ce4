// Where the loader looks for libraries. A program that runs as administrator must take none from a
// folder that a standard user can write to, such as the download folder that it was started from.
#pragma once

#include <windows.h>

namespace platform {

// Makes every later load of a library by name, the system's own loads included, look in the system
// folder only. Call it first thing: the libraries that the program imports are loaded before it
// runs, so only the system's known libraries, which never come from elsewhere, may be imported.
// A system without the search flags (Windows 7 before its update of 2011) still looks in the
// program's own folder, but no longer in the current one.
void SearchSystemFolderOnly();

// Loads a library of the system, such as "msi.dll", from the system folder, together with the
// libraries that it needs in turn. A side-by-side assembly that the program's manifest names still
// takes the place of its library. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// Sets `function` to the function `name` of a loaded library, or to null when there is none (or no
// library). True when it was found.
template <class Function>
bool FindFunction(HMODULE library, const char* name, Function& function) {
  const FARPROC address = library ? GetProcAddress(library, name) : nullptr;
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
  return function != nullptr;
}

// The address of a function that some versions of Windows lack, in a library that every process
// has loaded ("kernel32.dll"). Importing it would keep the program from starting on those.
template <class Function>
Function FindSystemFunction(const wchar_t* library, const char* name) {
  Function function = nullptr;
  FindFunction(GetModuleHandleW(library), name, function);
  return function;
}

}  // namespace platform
