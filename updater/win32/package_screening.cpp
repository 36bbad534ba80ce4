#include "updater/win32/package_screening.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/paths.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/text.h"

namespace updater {
namespace {

constexpr std::wstring_view kTransformEnding = L".mst";
// Installer packages, patches, transforms and cabinets go by their names, since the installer
// engine takes them under these.
constexpr std::wstring_view kInstallerEndings[] = {L".msi", L".msp", kTransformEnding, L".cab"};
// Programs, libraries, cabinets and compound files (installer packages and what belongs to them)
// are loaded under any name, so they also go by their first bytes.
constexpr std::string_view kCodeMarks[] = {"MZ", "MSCF", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"};

enum class Kind { kData, kCode, kUnreadable };

Kind KindOf(const std::wstring& path, const platform::UniqueFile& file) {
  const auto has_ending = [&](std::wstring_view end) { return EndsWithIgnoreCase(path, end); };
  if (std::ranges::any_of(kInstallerEndings, has_ending)) return Kind::kCode;

  char start[8];
  DWORD size = 0;
  LARGE_INTEGER origin{};
  if (!ReadFile(file.get(), start, sizeof(start), &size, nullptr) ||
      !SetFilePointerEx(file.get(), origin, nullptr, FILE_BEGIN)) {
    return Kind::kUnreadable;
  }
  const bool is_code = std::ranges::any_of(kCodeMarks, [&](std::string_view mark) {
    return std::string_view(start, size).starts_with(mark);
  });
  return is_code ? Kind::kCode : Kind::kData;
}

std::wstring Key(std::wstring_view name) {
  std::wstring key(name);
  CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

// The path as the system resolves it when the file is opened or started (a\.\b is a\b), without
// a final backslash, so that a name of the list is matched with the file that runs under it. Empty
// on failure.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD size;
  while ((size = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                  nullptr)) >= full.size()) {
    full.resize(size);
  }
  full.resize(size);
  if (full.ends_with(L'\\')) full.pop_back();
  return full;
}

}  // namespace

ScreenedPackage::ScreenedPackage(const std::wstring& folder)
    : folder_(FullPath(folder)), seal_(folder) {
  const std::optional<std::vector<std::wstring>> names =
      folder_.empty() ? std::nullopt : platform::ListFolder(folder_);
  if (!names) {
    Refuse(L"");
    return;
  }
  for (const std::wstring& name : *names) {
    // Unpacking makes no subfolders, and a folder does not open as a file.
    platform::UniqueFile file = platform::OpenForReading(platform::JoinPath(folder_, name));
    if (!file) {
      Refuse(name);
      return;
    }
    files_.emplace(Key(name), HeldFile{name, std::move(file)});
  }
}

void ScreenedPackage::Judge(std::span<const _SetupInfo> entries) {
  const signature_check::SignerRule publisher = signature_check::PublisherRule();
  const auto is_started = [&](const std::wstring& path) {
    return std::ranges::any_of(entries, [&](const _SetupInfo& entry) {
      return EqualsIgnoreCase(FullPath(entry.file), path);
    });
  };
  for (auto held = files_.begin(); !refusal_ && held != files_.end();) {
    const std::wstring& name = held->second.name;
    const std::wstring path = platform::JoinPath(folder_, name);
    const bool started = is_started(path);
    const Kind kind = started ? Kind::kCode : KindOf(path, held->second.file);
    if (kind == Kind::kUnreadable) return Refuse(name);
    // The second handle of a check shares reading with the one that holds the file.
    const bool passes = kind == Kind::kData ||
                        (started ? signature_check::OpenFileSignedBy(path, std::span(&publisher, 1))
                                 : signature_check::OpenTrustedFile(path));
    if (passes) {
      ++held;
    } else if (!started && EndsWithIgnoreCase(name, kTransformEnding)) {
      held = files_.erase(held);
      if (!DeleteFileW(path.c_str())) return Refuse(platform::GetFileName(path));
    } else {
      return Refuse(name);
    }
  }
  if (refusal_) return;
  if (!seal_.Seal()) return Refuse(L"");
  CheckUnchanged();
}

void ScreenedPackage::CheckUnchanged() {
  if (refusal_) return;
  const std::optional<std::vector<std::wstring>> names = platform::ListFolder(folder_);
  if (!names) return Refuse(L"");
  for (const std::wstring& name : *names) {
    if (!files_.contains(Key(name))) return Refuse(name);
  }
}

bool ScreenedPackage::Passed(const std::wstring& path) const {
  const std::wstring full = FullPath(path);
  return !refusal_ && EqualsIgnoreCase(platform::GetParentDirectory(full), folder_) &&
         files_.contains(Key(platform::GetFileName(full)));
}

void ScreenedPackage::Refuse(std::wstring file) {
  if (!refusal_) refusal_ = std::move(file);
}

}  // namespace updater
