#include "updater/app/temporary_copy.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "updater/app/partner_offers.h"
#include "updater/app/resources/ids.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"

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
    StartIfFaithful(folder, installed + kUpdaterProgram, L"-run -scrivopath \"" + installed + L'"');
  }
}

void CopyFolderTree(const std::wstring& source, const std::wstring& destination) {
  DeleteFolderTree(destination);
  CreateDirectoryW(destination.c_str(), nullptr);
  WIN32_FIND_DATAW entry;
  const platform::UniqueFind search(FindFirstFileW((source + L"\\*.*").c_str(), &entry));
  if (!search) return;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN)) continue;
    const auto copy = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? CopyFolderTree : CopyOver;
    copy(platform::JoinPath(source, name), platform::JoinPath(destination, name));
  } while (FindNextFileW(search.get(), &entry));
}

bool DeleteFolderTree(const std::wstring& folder) { return platform::DeleteDirectoryTree(folder); }

}  // namespace updater
