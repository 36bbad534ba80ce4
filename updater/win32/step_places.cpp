#include "updater/win32/step_places.h"

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "platform/registry_key.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/file_digest.h"
#include "updater/win32/held_folder.h"

namespace updater {
namespace {

constexpr wchar_t kStagingRootName[] = L"Update steps";
constexpr wchar_t kStepPrefix[] = L"step-";
constexpr int kNameAttempts = 16;

struct FileIdentity {
  DWORD volume;
  uint64_t index;
  bool is_folder;

  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(HANDLE object) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!object || GetFileType(object) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(object, &information)) {
    return std::nullopt;
  }
  return FileIdentity{information.dwVolumeSerialNumber,
                      uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow,
                      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

std::wstring NewStepName(int attempt) {
  static std::atomic<unsigned> counter = 0;
  return kStepPrefix + std::to_wstring(GetCurrentProcessId()) + L'-' +
         std::to_wstring(GetTickCount()) + L'-' + std::to_wstring(++counter + attempt);
}

// Writes what `source` holds, from its start, to `copy`.
bool CopyTo(const platform::UniqueFile& copy, HANDLE source) {
  LARGE_INTEGER origin{};
  if (!source || !SetFilePointerEx(source, origin, nullptr, FILE_BEGIN)) return false;
  std::vector<std::byte> block(1 << 20);
  DWORD size = 0;
  while (ReadFile(source, block.data(), static_cast<DWORD>(block.size()), &size, nullptr)) {
    if (size == 0) return true;
    if (!platform::WriteAll(copy, std::span(block.data(), size))) return false;
  }
  return false;
}

}  // namespace

std::wstring InstalledProgramFolder() {
  // The product is an x86 one, whose package writes where 32-bit programs look.
  const auto key = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, kEditorKey,
                                               KEY_QUERY_VALUE | KEY_WOW64_32KEY);
  const std::wstring folder = key.ReadString(kInstallPathValue).value_or(L"");
  // Only a full path of a local or network drive counts.
  if (folder.size() < 3 || folder[1] != L':' || folder[2] != L'\\') return {};
  // In its long form, as the paths of what runs from it are, so that they compare alike.
  return platform::WithTrailingBackslash(platform::GetLongForm(platform::GetAbsolutePath(folder)));
}

std::wstring StagingRootPath() {
  const std::wstring product = InstalledProgramFolder();
  return product.empty() ? L"" : platform::JoinPath(product, kStagingRootName);
}

StagingRoot StagingRoot::Open() {
  StagingRoot root;
  const std::wstring path = StagingRootPath();
  if (path.empty()) return {};
  // The installation made the product's folder and only administrators can change it: no one else
  // can have made, or hold, anything in it. Anybody may read it, though, and so hold it against
  // others' writing: it is held for looking through alone, which is all that making the root in it
  // needs, so that no such hold keeps the root from being reached.
  platform::UniqueHandle product = platform::OpenKeptFolders(
      platform::GetParentDirectory(path), 0, FILE_TRAVERSE | READ_CONTROL, &root.above_);
  if (!product) return {};
  platform::UniqueHandle held = platform::OpenFolder(product.get(), kStagingRootName);
  if (!held || !platform::IsChangedOnlyByAdministrators(held.get())) {
    held.reset();
    // Whatever has the name gives way, or the new folder cannot be made.
    platform::MoveAsideIn(product.get(), kStagingRootName);
    held = platform::CreateNewFolder(product.get(), kStagingRootName,
                                     platform::kAdministratorsOnlyRights);
  }
  if (!held) return {};
  root.above_.push_back(std::move(product));
  root.root_ = std::move(held);
  root.path_ = path;
  return root;
}

StepFolder::StepFolder(platform::UniqueHandle folder, std::wstring path)
    : folder_(std::move(folder)), path_(std::move(path)) {}

StepFolder StepFolder::Create(const StagingRoot& root) {
  return root ? Create(root.handle()) : StepFolder();
}

StepFolder StepFolder::Create(HANDLE root) {
  const std::wstring root_path = StagingRootPath();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = NewStepName(attempt);
    platform::UniqueHandle folder =
        platform::CreateNewFolder(root, name, platform::kAdministratorsOnlyRights);
    if (folder) return StepFolder(std::move(folder), platform::JoinPath(root_path, name));
  }
  return {};
}

StepFolder StepFolder::Adopt(uintptr_t inherited, const StagingRoot& root) {
  platform::UniqueHandle folder(reinterpret_cast<HANDLE>(inherited));
  const std::wstring own = platform::GetParentDirectory(platform::GetModulePath());
  const std::optional<FileIdentity> identity = IdentityOf(folder.get());
  // A process that the step did not start has no handle to a folder of its own but its current
  // one, which whoever started it chose.
  const platform::UniqueHandle current =
      platform::OpenFolder(nullptr, platform::GetCurrentFolder());
  // The folder as the held root has it now, under the name of the program's folder.
  const platform::UniqueHandle named =
      root && EqualsIgnoreCase(platform::GetParentDirectory(own), root.path())
          ? platform::OpenFolder(root.handle(), platform::GetFileName(own))
          : platform::UniqueHandle();
  if (!identity || !identity->is_folder || (current && IdentityOf(current.get()) == identity) ||
      !named || IdentityOf(named.get()) != identity ||
      !platform::IsChangedOnlyByAdministrators(folder.get())) {
    (void)folder.release();  // not a handle of ours
    return {};
  }
  return StepFolder(std::move(folder), own);
}

platform::UniqueHandle StepFolder::CreateFolder(const std::wstring& name) const {
  return platform::CreateNewFolder(folder_.get(), name, platform::kAdministratorsOnlyRights);
}

void StepFolder::Empty() const {
  if (!folder_) return;
  const std::wstring program = platform::GetFileName(platform::GetModulePath());
  for (const FolderEntry& entry :
       ListHeldFolder(folder_.get()).value_or(std::vector<FolderEntry>{})) {
    if (!EqualsIgnoreCase(entry.name, program)) platform::DeleteTreeIn(folder_.get(), entry.name);
  }
}

bool CopyNewFile(HANDLE folder, const std::wstring& name, HANDLE source) {
  const platform::UniqueFile copy =
      platform::CreateNewFile(folder, name, platform::kAdministratorsOnlyRights, GENERIC_WRITE);
  return copy && CopyTo(copy, source);
}

platform::UniqueFile CopyAndHold(HANDLE folder, const std::wstring& name, HANDLE source) {
  platform::UniqueFile copy = platform::CreateNewFile(
      folder, name, platform::kAdministratorsOnlyRights, GENERIC_READ | GENERIC_WRITE);
  if (!copy || !CopyTo(copy, source)) return {};
  // A handle that may write keeps a program from starting, so the copy is held by one that reads
  // alone; while both are open the second must let the first write, so a third, that lets nobody
  // write, takes over once the first is closed. None lets anybody rename or delete it.
  platform::UniqueFile reading(
      ReOpenFile(copy.get(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0));
  copy.reset();
  platform::UniqueFile held(reading ? ReOpenFile(reading.get(), GENERIC_READ, FILE_SHARE_READ, 0)
                                    : INVALID_HANDLE_VALUE);
  if (!held) return {};
  const std::wstring digest = DigestOfFile(held.get());
  if (digest.empty() || digest != DigestOfFile(source)) return {};
  return held;
}

bool CopyNewFile(HANDLE folder, const std::wstring& name, const std::wstring& source) {
  const platform::UniqueFile from = platform::OpenForReading(source);
  return from && CopyNewFile(folder, name, from.get());
}

platform::UniqueFile OpenOwnProgram() {
  // Nobody may change or rename it while it is held, so that the copy is of what was compared.
  platform::UniqueFile file(CreateFileW(platform::GetModulePath().c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  using SameFiles = LONG(NTAPI*)(PVOID image, PVOID file);
  const auto same_files = reinterpret_cast<SameFiles>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtAreMappedFilesTheSame")));
  const platform::UniqueHandle mapping(
      CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  const platform::UniqueResource<void*, UnmapViewOfFile> view(
      mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
  if (!same_files || !view || same_files(GetModuleHandleW(nullptr), view.get()) != 0) return {};
  return file;
}

void RemoveStaleSteps(HANDLE root) {
  for (const FolderEntry& entry : ListHeldFolder(root).value_or(std::vector<FolderEntry>{})) {
    if (entry.name.starts_with(kStepPrefix)) platform::DeleteTreeIn(root, entry.name);
  }
}

}  // namespace updater
