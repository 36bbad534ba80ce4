#include "platform/files.h"

#include <algorithm>
#include <string_view>

#include "platform/paths.h"
#include "platform/protected_files.h"

namespace platform {
namespace {

// Network drives refuse very large transfers.
constexpr size_t kLargestTransfer = 16 << 20;

UniqueFile Open(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags) {
  return UniqueFile(
      CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr));
}

}  // namespace

UniqueFile OpenForReading(const std::wstring& path) {
  return Open(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

UniqueFile CreateForWriting(const std::wstring& path) {
  return Open(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

bool WriteAll(const UniqueFile& file, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  const UniqueFile file = OpenForReading(path);
  if (!file) return std::nullopt;
  std::string contents;
  char block[16384];
  DWORD size = 0;
  while (ReadFile(file.get(), block, sizeof(block), &size, nullptr)) {
    if (size == 0) return contents;
    contents.append(block, size);
  }
  return std::nullopt;
}

bool WriteWholeFile(const std::wstring& path, std::span<const std::byte> bytes) {
  UniqueFile file = CreateForWriting(path);
  return file && WriteAll(file, bytes) && CloseHandle(file.release());
}

bool WriteNewFile(const std::wstring& path, std::span<const std::byte> bytes) {
  UniqueFile file =
      Open(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  return file && WriteAll(file, bytes) && CloseHandle(file.release());
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectories(const std::wstring& path) {
  if (path.empty()) return true;
  // The trailing backslash makes "C:" the drive's root.
  const std::wstring folder = GetAbsolutePath(WithTrailingBackslash(path));
  if (IsDirectory(folder)) return true;
  // A drive, server or share cannot be created; only the outcome counts.
  for (size_t end = folder.find(L'\\'); end != folder.npos; end = folder.find(L'\\', end + 1)) {
    CreateDirectoryW(folder.substr(0, end + 1).c_str(), nullptr);
  }
  return IsDirectory(folder);
}

bool DeleteDirectoryTree(const std::wstring& folder) {
  // With a trailing backslash the name of a link stands for its target.
  const std::wstring path = folder.substr(0, folder.find_last_not_of(L'\\') + 1);
  if (path.empty() || path.ends_with(L':')) return false;
  const UniqueHandle parent =
      OpenFolder(nullptr, WithTrailingBackslash(GetParentDirectory(GetAbsolutePath(path))), 0);
  return parent && DeleteTreeIn(parent.get(), GetFileName(path)) && !IsDirectory(path);
}

std::optional<std::vector<std::wstring>> ListFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileW(JoinPath(folder, L"*").c_str(), &found));
  if (!search) return std::nullopt;
  std::vector<std::wstring> names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.emplace_back(name);
  } while (FindNextFileW(search.get(), &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return names;
}

}  // namespace platform
