#include "shell/selection.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "core/string_view.h"
#include "platform/text.h"
#include "platform/unique_handle.h"

namespace zerbina {
namespace {

constexpr std::wstring_view kSupportedExtensions[] = {
    L"xls",  L"doc",  L"ppt",  L"txt",  L"text", L"rtf",  L"htm",  L"html", L"bmp",
    L"dib",  L"gif",  L"jpg",  L"jpeg", L"tif",  L"tiff", L"png",  L"pdf",  L"shtml",
    L"jpe",  L"mpp",  L"mppx", L"vsd",  L"vsdx", L"wps",  L"xlt",  L"xlsx", L"xlsm",
    L"xltx", L"xlsb", L"xltm", L"docx", L"dot",  L"dotx", L"docm", L"dotm", L"pptx",
    L"pot",  L"potx", L"pptm", L"ppsx", L"ppsm", L"potm", L"wpd"};

// The names of a list in which each ends with a NUL and an empty one ends the list.
std::vector<std::wstring> SplitNames(std::wstring_view list) {
  std::vector<std::wstring> names;
  while (!list.empty() && list.front() != L'\0') {
    const size_t length = list.find(L'\0');
    if (length == list.npos) return {};
    names.emplace_back(list.substr(0, length));
    list.remove_prefix(length + 1);
  }
  return names;
}

// One pass over the block: DragQueryFile would scan it from the start for every name.
std::vector<std::wstring> ParseDrop(std::string_view block) {
  DROPFILES header;
  if (block.size() < sizeof(header)) return {};
  std::memcpy(&header, block.data(), sizeof(header));
  if (header.pFiles > block.size()) return {};

  const std::string_view list = block.substr(header.pFiles);
  if (!header.fWide) return SplitNames(platform::Widen(list, CP_ACP));
  return SplitNames({reinterpret_cast<const wchar_t*>(list.data()), list.size() / sizeof(wchar_t)});
}

}  // namespace

std::vector<std::wstring> GetDroppedFiles(IDataObject& data) {
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data.GetData(&format, &medium))) return {};
  const platform::UniqueResource<STGMEDIUM*, ReleaseStgMedium> medium_owner(&medium);

  const void* block = medium.tymed == TYMED_HGLOBAL ? GlobalLock(medium.hGlobal) : nullptr;
  if (!block) return {};
  const platform::UniqueResource<HGLOBAL, GlobalUnlock> lock(medium.hGlobal);
  return ParseDrop({static_cast<const char*>(block), GlobalSize(medium.hGlobal)});
}

bool IsSupportedFile(std::wstring_view path) {
  // The standard rfind does FindLastChar's work, with npos for its -1.
  const size_t dot = path.rfind(L'.');
  if (dot == path.npos) return false;
  return std::ranges::any_of(kSupportedExtensions, [&](std::wstring_view extension) {
    return std::ranges::equal(path.substr(dot + 1), extension, {}, ToLowerAscii<wchar_t>);
  });
}

}  // namespace zerbina
