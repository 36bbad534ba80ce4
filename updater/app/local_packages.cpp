#include "updater/app/local_packages.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "updater/app/progress_dialog.h"
#include "updater/paths.h"

namespace updater {
namespace {

constexpr size_t kNameBufferLength = 6000;

std::wstring PackageFilter() {
  std::wstring filter = L"VZIP " + LoadLanguageString(IDS_FILES) + L"(*.vzip)|*.VZIP|" +
                        LoadLanguageString(IDS_ALL_FILES) + L" (*.*)|*.*|";
  std::ranges::replace(filter, L'|', L'\0');
  return filter;
}

// One file comes as its path; several as their folder and their names, each ended by a NUL.
std::vector<std::wstring> SplitSelection(const std::wstring& names, size_t first_name) {
  const std::wstring head = names.c_str();
  if (head.size() >= first_name) return {head};
  std::vector<std::wstring> paths;
  for (const wchar_t* name = &names[first_name]; *name; name += wcslen(name) + 1) {
    paths.push_back(JoinPath(head, name));
  }
  return paths;
}

std::vector<std::wstring> ChoosePackages() {
  const std::wstring filter = PackageFilter();
  std::wstring names = L"*.vzip";
  names.resize(kNameBufferLength + 1);
  OPENFILENAMEW dialog{.lStructSize = sizeof(dialog),
                       .lpstrFilter = filter.c_str(),
                       .lpstrFile = names.data(),
                       .nMaxFile = kNameBufferLength,
                       .Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ALLOWMULTISELECT |
                                OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       .lpstrDefExt = L"vzip"};
  if (!GetOpenFileNameW(&dialog)) return {};
  return SplitSelection(names, dialog.nFileOffset);
}

}  // namespace

void InstallLocalPackages(UpdaterContext& context) {
  const std::vector<std::wstring> paths = ChoosePackages();
  if (paths.empty()) return;
  auto manager =
      std::make_unique<CScrivo_ModuleManager>(context, "", /*skip_installed=*/true, nullptr);
  for (const std::wstring& path : paths) {
    const MODULEINFO package{.result = true, .package_path = path, .queued = true};
    manager->AddModuleCopy(&package);
  }
  CScrivo_DlgUpdateManager(context, {.manager = std::move(manager), .local_packages = true})
      .DoModal();
}

}  // namespace updater
