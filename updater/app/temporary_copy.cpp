#include "updater/app/temporary_copy.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "updater/app/partner_offers.h"
#include "updater/app/resources/ids.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/program_run.h"
#include "updater/win32/step_places.h"

namespace updater {
namespace {

constexpr wchar_t kCopyFolder[] = L"Velmo TesseloPDF Updater\\";
constexpr wchar_t kCopyName[] = L"Velmo TesseloPDF Updater.exe";
constexpr wchar_t kLanguageFolder[] = L"lang";

void CopyOver(const std::wstring& source, const std::wstring& destination) {
  CopyFileW(source.c_str(), destination.c_str(), /*bFailIfExists=*/FALSE);
}

// Copying fails while an earlier copy runs, which is fine, or when some other file has the name.
void StartIfFaithful(const std::wstring& folder, const std::wstring& source,
                     const std::wstring& parameters) {
  const std::wstring copy = folder + kCopyName;
  // Held open so that the file cannot change between the comparison and the start.
  const platform::UniqueFile held = platform::OpenForReading(copy);
  const std::optional<std::string> bytes = platform::ReadWholeFile(source);
  if (!held || !bytes || bytes != platform::ReadWholeFile(copy)) return;
  ShellExecuteW(nullptr, nullptr, copy.c_str(), parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
}

// The entries of a folder that a copy of it takes along: all but its hidden and system ones.
std::vector<std::pair<std::wstring, DWORD>> CopiedEntries(const std::wstring& source) {
  std::vector<std::pair<std::wstring, DWORD>> entries;
  WIN32_FIND_DATAW entry;
  const platform::UniqueFind search(FindFirstFileW((source + L"\\*.*").c_str(), &entry));
  if (!search) return entries;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN)) continue;
    entries.emplace_back(name, entry.dwFileAttributes);
  } while (FindNextFileW(search.get(), &entry));
  return entries;
}

// The same copy into a held folder that was made empty: each folder and file made anew, with the
// administrators' rights, and no link taken along or followed.
void CopyFolderTreeInto(HANDLE destination, const std::wstring& source) {
  for (const auto& [name, attributes] : CopiedEntries(source)) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    const std::wstring from = platform::JoinPath(source, name);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      CopyNewFile(destination, name, from);
    } else if (const platform::UniqueHandle folder = platform::CreateNewFolder(
                   destination, name, platform::kAdministratorsOnlyRights)) {
      CopyFolderTreeInto(folder.get(), from);
    }
  }
}

// As administrator, the copy is made where only administrators reach, as the elevated step makes
// its own: the user's temporary folder is the user's, whose programs could put a library beside
// the copy, a link in its place, or a copy of their own under its name. So the copy gets a new
// folder in the staging root, made with its rights; its files are copied in through handles, and
// it has a temporary folder of its own there and the machine's environment. It is started
// directly, never through the shell, whose settings for programs the user may have changed, and
// inherits the held folder, so that no later step deletes it while it runs.
void StartAdministratorsCopy(const std::wstring& installed, const std::wstring& parameters) {
  const std::wstring root_path = StagingRootPath();
  const platform::UniqueHandle root =
      root_path.empty()
          ? platform::UniqueHandle()
          : platform::OpenAdministratorsFolder(root_path, platform::kAdministratorsOnlyRights);
  if (!root) return;
  RemoveStaleSteps(root.get());
  const StepFolder folder = StepFolder::Create(root.get());
  // The very file that the administrator started, which nobody can change while it is held.
  const platform::UniqueFile own = OpenOwnProgram();
  if (!folder || !own || !CopyNewFile(folder.handle(), kCopyName, own.get())) return;
  if (const platform::UniqueHandle languages = folder.CreateFolder(kLanguageFolder)) {
    CopyFolderTreeInto(languages.get(), installed + kLanguageFolder);
  }
  for (const wchar_t* name : kOfferCheckFiles) {
    const std::wstring source = installed + kOfferCheckFolder + L'\\' + name;
    if (platform::IsFile(source)) CopyNewFile(folder.handle(), name, source);
  }
  if (!folder.CreateFolder(kStepTemporaryFolder)) return;

  const std::wstring program = platform::JoinPath(folder.path(), kCopyName);
  std::wstring command_line = L'"' + program + L"\" " + parameters;
  std::wstring environment =
      EnvironmentForStagedProgram(platform::JoinPath(folder.path(), kStepTemporaryFolder));
  InheritedHandles inherited({folder.handle()});
  PROCESS_INFORMATION started{};
  if (inherited &&
      CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                     EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                     platform::GetSystemFolder().c_str(), inherited.startup(), &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

// Whatever else lies in the copy's folder could be loaded by it.
bool HoldsOnlyTheCopy(const std::wstring& folder) {
  const std::optional<std::vector<std::wstring>> names = platform::ListFolder(folder);
  return names && std::ranges::all_of(*names, [](const std::wstring& name) {
           const auto is_name = [&](const wchar_t* ours) { return EqualsIgnoreCase(name, ours); };
           return is_name(kCopyName) || is_name(kLanguageFolder) ||
                  std::ranges::any_of(kOfferCheckFiles, is_name);
         });
}

}  // namespace

std::wstring TemporaryCopyFolder() { return platform::GetTempFolder() + kCopyFolder; }

void RestartFromTemporaryCopy() {
  const std::wstring installed =
      platform::WithTrailingBackslash(platform::GetParentDirectory(platform::GetModulePath()));
  if (!platform::IsFile(installed + kEditorProgram)) {
    const std::wstring text =
        FormatLanguageString(IDS_EDITOR_REQUIRED, {GetProductName(), GetAppTitle()});
    MessageBoxW(nullptr, text.c_str(), GetAppTitle().c_str(), MB_ICONWARNING);
    return;
  }
  const std::wstring parameters = L"-run -scrivopath \"" + installed + L'"';
  if (RunsElevated()) {
    StartAdministratorsCopy(installed, parameters);
    return;
  }
  // Emptied first; a copy that runs keeps its own file, and starting it again finds that one.
  const std::wstring folder = TemporaryCopyFolder();
  DeleteFolderTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  CopyOver(installed + kUpdaterProgram, folder + kCopyName);
  DeleteFileW((folder + L"LocalConfig.xml").c_str());
  CopyFolderTree(installed + kLanguageFolder, folder + kLanguageFolder);
  for (const wchar_t* name : kOfferCheckFiles) {
    CopyOver(installed + kOfferCheckFolder + L'\\' + name, folder + name);
  }
  if (HoldsOnlyTheCopy(folder)) {
    StartIfFaithful(folder, installed + kUpdaterProgram, parameters);
  }
}

void CopyFolderTree(const std::wstring& source, const std::wstring& destination) {
  DeleteFolderTree(destination);
  CreateDirectoryW(destination.c_str(), nullptr);
  for (const auto& [name, attributes] : CopiedEntries(source)) {
    const auto copy = attributes & FILE_ATTRIBUTE_DIRECTORY ? CopyFolderTree : CopyOver;
    copy(platform::JoinPath(source, name), platform::JoinPath(destination, name));
  }
}

bool DeleteFolderTree(const std::wstring& folder) { return platform::DeleteDirectoryTree(folder); }

}  // namespace updater
