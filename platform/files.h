// Files and folders. Everything reports by its result and throws nothing of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace platform {

// While the handle is open, others can read the file but neither change nor delete it.
UniqueFile OpenForReading(const std::wstring& path);
// Creates or truncates a file.
UniqueFile CreateForWriting(const std::wstring& path);
bool WriteAll(const UniqueFile& file, std::span<const std::byte> bytes);

// From the file's position to its end.
std::optional<std::string> ReadToEnd(const UniqueFile& file);
std::optional<std::string> ReadWholeFile(const std::wstring& path);
// True only when every byte was written and the file was closed without an error.
bool WriteWholeFile(const std::wstring& path, std::span<const std::byte> bytes);
// The same for a file that did not exist: fails when anything has the name, a link included.
bool WriteNewFile(const std::wstring& path, std::span<const std::byte> bytes);

bool IsFile(const std::wstring& path);
bool IsDirectory(const std::wstring& path);

// True when every folder along the path exists afterwards, which an empty path always meets.
bool CreateDirectories(const std::wstring& path);

// The names of the files and folders in a folder, as the system spells them; nothing unless the
// whole folder could be listed.
std::optional<std::vector<std::wstring>> ListFolder(const std::wstring& folder);

// True when the folder is gone with all its contents. A junction or symbolic link, the folder
// itself included, is removed and never followed.
bool DeleteDirectoryTree(const std::wstring& folder);

}  // namespace platform
