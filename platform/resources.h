// The resources of the program or library that this code is linked into.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

namespace platform {

HMODULE CurrentModule();

// The mapped bytes, valid while the module is loaded; empty when there is no such resource.
std::span<const std::byte> ResourceBytes(HRSRC resource, HMODULE module = CurrentModule());
std::span<const std::byte> ResourceBytes(const wchar_t* type, UINT id,
                                         HMODULE module = CurrentModule());

// An entry of the string table; empty when there is none.
std::wstring ResourceString(UINT id, HMODULE module = CurrentModule());

}  // namespace platform
