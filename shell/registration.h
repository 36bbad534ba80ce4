// The registry entries that make the file manager load the extension for every file type.
#pragma once

#include <windows.h>

namespace zerbina {

enum class Scope { kMachine, kUser };

// Stops at the first failure.
HRESULT RegisterServer(Scope scope);

// Removes all that it can, so that it also undoes half a registration, and returns the first
// failure. What is absent already is no failure.
HRESULT UnregisterServer(Scope scope);

}  // namespace zerbina
