#include "plugins/summary/win32/summary_folder.h"

#include <windows.h>

#include "platform/unique_handle.h"
#include "plugins/host/win32/text.h"
#include "plugins/summary/editor.h"

namespace summary {
namespace {

constexpr std::wstring_view kExtension = L".pdf";

// With a closing backslash; empty when the editor names no folder.
std::wstring GetSummaryFolder() {
  const std::wstring folder = ToWindows(ReadText(HostApp_GetTempFolder));
  return folder.empty() ? folder : folder + L'\\';
}

bool MakeFree(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES || DeleteFileW(path.c_str());
}

// A wildcard also matches short names, and so "*.pdf" finds "notes.pdfx".
bool HasPdfExtension(std::wstring_view name) {
  return name.size() >= kExtension.size() &&
         _wcsicmp(name.data() + name.size() - kExtension.size(), kExtension.data()) == 0;
}

}  // namespace

std::optional<std::u16string> ClaimOutputPath(std::u16string_view name) {
  const std::wstring folder = GetSummaryFolder();
  if (folder.empty()) return std::nullopt;
  std::wstring path = folder + ToWindows(name);
  const std::wstring base = path.substr(0, path.size() - kExtension.size());
  for (int number = 0; !MakeFree(path); ++number) {
    path = (base + std::to_wstring(number)).append(kExtension);
  }
  return FromWindows(path);
}

void ClearSummaryFolder() {
  const std::wstring folder = GetSummaryFolder();
  if (folder.empty()) return;
  WIN32_FIND_DATAW found;
  const platform::UniqueFind search(FindFirstFileW((folder + L"*.pdf").c_str(), &found));
  if (!search) return;
  do {
    if (HasPdfExtension(found.cFileName)) DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search.get(), &found));
}

}  // namespace summary
