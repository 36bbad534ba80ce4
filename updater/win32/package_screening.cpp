#include "updater/win32/package_screening.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "updater/paths.h"
#include "updater/text.h"
#include "updater/win32/signature.h"

namespace updater {
namespace {

constexpr std::wstring_view kTransformEnding = L".mst";
// Manifests and configurations can point the loader at code elsewhere. They take no signature, so
// a package that has one is always refused.
constexpr std::wstring_view kCodeEndings[] = {L".msi", L".msp", kTransformEnding, L".manifest",
                                              L".exe.config"};
// Programs, libraries and cabinets are loaded under any name, so they go by their first bytes.
constexpr std::string_view kCodeMarks[] = {"MZ", "MSCF"};

// Also true for a file that cannot be read.
bool CanCarryCode(const std::wstring& path) {
  const auto has_ending = [&](std::wstring_view end) { return EndsWithIgnoreCase(path, end); };
  if (std::ranges::any_of(kCodeEndings, has_ending)) return true;

  const platform::UniqueFile file = platform::OpenForReading(path);
  char start[4];
  DWORD size = 0;
  if (!file || !ReadFile(file.get(), start, sizeof(start), &size, nullptr)) return true;
  return std::ranges::any_of(kCodeMarks, [&](std::string_view mark) {
    return std::string_view(start, size).starts_with(mark);
  });
}

bool IsDispensable(const std::wstring& path, std::span<const _SetupInfo> entries) {
  const auto lists_it = [&](const _SetupInfo& entry) { return EqualsIgnoreCase(entry.file, path); };
  return EndsWithIgnoreCase(path, kTransformEnding) || std::ranges::any_of(entries, lists_it);
}

// The paths as the system spells them, which the package's own names need not. Unpacking makes no
// subfolders. Nothing unless the whole folder could be listed.
std::optional<std::vector<std::wstring>> ListFiles(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const platform::UniqueFind search(FindFirstFileW(JoinPath(folder, L"*").c_str(), &found));
  if (!search) return std::nullopt;
  std::vector<std::wstring> paths;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    paths.push_back(JoinPath(folder, found.cFileName));
  } while (FindNextFileW(search.get(), &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return paths;
}

}  // namespace

std::optional<std::vector<platform::UniqueFile>> ScreenPackage(
    const std::wstring& folder, std::span<const _SetupInfo> entries) {
  const std::optional<std::vector<std::wstring>> paths = ListFiles(folder);
  if (!paths) return std::nullopt;
  std::vector<platform::UniqueFile> verified;
  for (const std::wstring& path : *paths) {
    if (!CanCarryCode(path)) continue;
    if (platform::UniqueFile file = OpenVerifiedFile(path)) {
      verified.push_back(std::move(file));
    } else if (!IsDispensable(path, entries) || !DeleteFileW(path.c_str())) {
      return std::nullopt;
    }
  }
  return verified;
}

}  // namespace updater
