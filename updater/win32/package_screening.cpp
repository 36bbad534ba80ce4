#include "updater/win32/package_screening.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/paths.h"
#include "platform/protected_files.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "updater/package_kinds.h"
#include "updater/text.h"
#include "updater/win32/file_digest.h"
#include "updater/win32/held_folder.h"

namespace updater {
namespace {

constexpr std::wstring_view kTransformEnding = L".mst";
constexpr std::wstring_view kPackageEnding = L".msi";
constexpr std::wstring_view kSetupListName = L"Setup.xml";

enum class Kind { kData, kCode, kPart, kUnreadable };

bool Rewind(HANDLE file) {
  LARGE_INTEGER origin{};
  return SetFilePointerEx(file, origin, nullptr, FILE_BEGIN);
}

Kind KindOf(const std::wstring& name, HANDLE file) {
  char start[kKindMarkSize];
  DWORD size = 0;
  if (!ReadFile(file, start, sizeof(start), &size, nullptr) || !Rewind(file)) {
    return Kind::kUnreadable;
  }
  switch (KindOfPackageFile(name, std::string_view(start, size))) {
    case PackageFileKind::kCode:
      return Kind::kCode;
    case PackageFileKind::kPart:
      return Kind::kPart;
    case PackageFileKind::kData:
      break;
  }
  return Kind::kData;
}

// A file with one name only, so that nobody can reach its contents by another.
bool HasOneName(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileInformationByHandle(file, &information) && information.nNumberOfLinks == 1 &&
         !(information.dwFileAttributes &
           (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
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

// Deletes a file of the held folder through a handle of its own.
bool DeleteHeldFile(HANDLE folder, const std::wstring& name) {
  const platform::UniqueFile file =
      platform::OpenPlainFile(folder, name, DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE);
  FILE_DISPOSITION_INFO disposition{TRUE};
  return file && SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                            sizeof(disposition));
}

}  // namespace

ScreenedPackage::ScreenedPackage(HANDLE folder, const std::wstring& path)
    : folder_(folder), path_(FullPath(path)) {
  const std::optional<std::vector<FolderEntry>> entries =
      path_.empty() ? std::nullopt : ListHeldFolder(folder_);
  if (!entries) {
    Refuse(L"");
    return;
  }
  for (const FolderEntry& entry : *entries) {
    // Unpacking makes no subfolders and no links.
    platform::UniqueFile file =
        entry.IsLinkOrFolder()
            ? platform::UniqueFile()
            : platform::OpenPlainFile(folder_, entry.name, GENERIC_READ, FILE_SHARE_READ);
    if (!file || !HasOneName(file.get())) {
      Refuse(entry.name);
      return;
    }
    files_.emplace(Key(entry.name), HeldFile{entry.name, std::move(file)});
  }
}

std::string ScreenedPackage::Read(const std::wstring& name, uint32_t limit) const {
  const auto held = files_.find(Key(name));
  LARGE_INTEGER size;
  if (held == files_.end() || !GetFileSizeEx(held->second.file.get(), &size) ||
      size.QuadPart > limit || !Rewind(held->second.file.get())) {
    return {};
  }
  std::string contents(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!contents.empty() && (!ReadFile(held->second.file.get(), contents.data(),
                                      static_cast<DWORD>(contents.size()), &read, nullptr) ||
                            read != contents.size())) {
    return {};
  }
  Rewind(held->second.file.get());
  return contents;
}

void ScreenedPackage::Judge(std::span<const _SetupInfo> entries,
                            std::wstring_view given_transform) {
  const signature_check::SignerRule publisher = signature_check::PublisherRule();
  const auto is_started = [&](const std::wstring& path) {
    return std::ranges::any_of(entries, [&](const _SetupInfo& entry) {
      return EqualsIgnoreCase(FullPath(entry.file), path);
    });
  };
  // What an installer package of the publisher's takes, it takes from the folder.
  const bool installs_package = std::ranges::any_of(entries, [](const _SetupInfo& entry) {
    return entry.NeedsInstallerEngine() || EndsWithIgnoreCase(entry.file, kPackageEnding);
  });
  for (auto held = files_.begin(); !refusal_ && held != files_.end();) {
    const std::wstring& name = held->second.name;
    const HANDLE file = held->second.file.get();
    const std::wstring path = platform::JoinPath(path_, name);
    const bool started = is_started(path);
    const Kind kind = started ? Kind::kCode : KindOf(name, file);
    if (kind == Kind::kUnreadable) return Refuse(name);
    const bool publishers = started || (kind == Kind::kPart && installs_package);
    const bool passes =
        kind == Kind::kData ||
        (publishers ? signature_check::IsFileSignedBy(file, path, std::span(&publisher, 1))
                    : signature_check::IsTrustedFile(file, path));
    if (passes) {
      ++held;
    } else if (!started && EndsWithIgnoreCase(name, kTransformEnding) &&
               !EqualsIgnoreCase(name, given_transform)) {
      const std::wstring left_out = name;
      held = files_.erase(held);
      if (!DeleteHeldFile(folder_, left_out)) return Refuse(left_out);
    } else {
      return Refuse(name);
    }
  }
  CheckUnchanged();
}

void ScreenedPackage::CheckPlan(const StepPlan& plan, std::string_view setup_list) {
  if (refusal_) return;
  std::vector<PlannedEntry> listed = PlanEntries(setup_list);
  for (PlannedEntry& entry : listed) {
    entry.file.digest = Digest(entry.file.name);
  }
  if (listed.size() != plan.entries.size()) return Refuse(L"Setup.xml");
  for (size_t index = 0; index < listed.size(); ++index) {
    const PlannedEntry& approved = plan.entries[index];
    const PlannedEntry& found = listed[index];
    if (found.file.name != approved.file.name || found.parameter != approved.parameter ||
        found.is_common != approved.is_common) {
      return Refuse(L"Setup.xml");
    }
    if (found.file.digest != approved.file.digest) return Refuse(found.file.name);
  }
  if (plan.transform && Digest(plan.transform->name) != plan.transform->digest) {
    return Refuse(plan.transform->name);
  }

  // Every other file as fixed, since it could run or change what runs. Which of them differs is
  // not known, so the package as a whole is refused.
  std::vector<PlannedFile> others;
  for (const auto& [key, held] : files_) {
    const bool is_entry = std::ranges::any_of(listed, [&](const PlannedEntry& entry) {
      return EqualsIgnoreCase(entry.file.name, held.name);
    });
    const bool is_transform = plan.transform && EqualsIgnoreCase(plan.transform->name, held.name);
    if (!is_entry && !is_transform && !EqualsIgnoreCase(held.name, kSetupListName)) {
      others.push_back({held.name, DigestOfFile(held.file.get())});
    }
  }
  const PlannedFiles found = FixFiles(std::move(others));
  if (found.digest.empty() != (found.count == 0) || found != plan.files) Refuse(L"");
}

std::wstring ScreenedPackage::Digest(const std::wstring& name) const {
  const auto held = name.empty() ? files_.end() : files_.find(Key(name));
  return held == files_.end() ? L"" : DigestOfFile(held->second.file.get());
}

void ScreenedPackage::CheckUnchanged() {
  if (refusal_) return;
  const std::optional<std::vector<FolderEntry>> entries = ListHeldFolder(folder_);
  if (!entries) return Refuse(L"");
  for (const FolderEntry& entry : *entries) {
    const auto held = files_.find(Key(entry.name));
    if (held == files_.end() || entry.IsLinkOrFolder() || !HasOneName(held->second.file.get())) {
      return Refuse(entry.name);
    }
  }
}

bool ScreenedPackage::Passed(const std::wstring& path) const {
  const std::wstring full = FullPath(path);
  return !refusal_ && EqualsIgnoreCase(platform::GetParentDirectory(full), path_) &&
         files_.contains(Key(platform::GetFileName(full)));
}

void ScreenedPackage::Refuse(std::wstring file) {
  if (!refusal_) refusal_ = std::move(file);
}

}  // namespace updater
