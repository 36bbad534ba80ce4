// String values in the registry. Machine keys are opened in the 32-bit view, where the editor
// records itself.
#pragma once

#include <windows.h>

#include <string>

namespace updater {

// Empty when the value is missing or longer than 260 bytes.
std::wstring ReadRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& name);
// The same for a value of any length.
std::wstring ReadRegistryText(HKEY root, const std::wstring& subkey, const std::wstring& name);
// Creates the key when it is missing.
bool WriteRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& name,
                         const std::wstring& text);
bool DeleteRegistryValue(HKEY root, const std::wstring& subkey, const std::wstring& name);

}  // namespace updater
