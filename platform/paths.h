// Paths as text, and the system's folders. A folder that cannot be had is an empty string.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform {

// Appends a backslash unless the path ends with one or is empty.
std::wstring WithTrailingBackslash(std::wstring_view path);
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// The text before the last backslash; empty when there is none.
std::wstring GetParentDirectory(std::wstring_view path);
// The text after the last backslash; the whole path when there is none.
std::wstring GetFileName(std::wstring_view path);
// The absolute form of a path, with "." and ".." resolved and only backslashes as separators.
std::wstring GetAbsolutePath(const std::wstring& path);
// The same with each name that exists in its long form, as a short (8.3) name stands for it; what
// does not exist stays as written.
std::wstring GetLongForm(const std::wstring& path);

// The only one of these that always ends with a backslash.
std::wstring GetTempFolder();
std::wstring GetCurrentFolder();
std::wstring GetSystemFolder();
std::wstring GetShellFolder(int csidl);
// The file of a loaded module, by default the program's.
std::wstring GetModulePath(HMODULE module = nullptr);

}  // namespace platform
