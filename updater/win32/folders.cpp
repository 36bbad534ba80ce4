#include "updater/win32/folders.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "updater/paths.h"

namespace updater {

bool CreateFolderPath(const std::wstring& path) {
  if (platform::IsDirectory(path)) return true;
  if (path.empty() || !platform::CreateDirectories(path)) return false;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return true;
}

bool DeleteFolderTreeOf(const std::wstring& folder) {
  return platform::DeleteDirectoryTree(folder);
}

std::wstring GetWorkFolder() {
  const std::wstring temporary = platform::GetTempFolder();
  return temporary.empty() ? GetFolderPart(platform::GetModulePath()) : temporary;
}

std::string ReadDocument(const std::wstring& path, uint32_t limit) {
  // Held open so that the file cannot grow between the two steps.
  const platform::UniqueFile file = platform::OpenForReading(path);
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > limit) return {};
  return platform::ReadWholeFile(path).value_or("");
}

TemporaryFile TemporaryFile::Create(const wchar_t* prefix) {
  wchar_t path[MAX_PATH];
  if (!GetTempFileNameW(GetWorkFolder().c_str(), prefix, 0, path)) return {};
  return TemporaryFile(path);
}

TemporaryFile::~TemporaryFile() {
  if (path_.empty()) return;
  // A copy of a read-only file is read-only too.
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path_.c_str());
}

TemporaryFolder::TemporaryFolder(const wchar_t* prefix)
    : path_(TemporaryFile::Create(prefix).path()) {
  // A folder that somebody else has made under the name meanwhile is not taken over.
  if (!CreateDirectoryW(path_.c_str(), nullptr)) path_.clear();
}

void TemporaryFolder::Delete() {
  if (!path_.empty()) DeleteFolderTreeOf(std::exchange(path_, {}));
}

}  // namespace updater
