// The registry as tests arrange it. No path names Wow6432Node: a view flag says whether a key is
// where x86 or where x64 programs look.
#pragma once

#include <windows.h>

#include <string>

namespace test {

inline constexpr REGSAM kRegistryViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};

// Deletes a key and everything below it, in one view. Nothing happens when there is no such key.
void DeleteKeyTree(HKEY root, const std::wstring& path, REGSAM view);

}  // namespace test
