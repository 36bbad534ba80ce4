#include <algorithm>

#include "platform/resources.h"
#include "shell/editor_launch.h"
#include "shell/menu_language.h"
#include "shell/resource_ids.h"
#include "shell/selection.h"
#include "shell/zerbina.h"

namespace zerbina {
namespace {

// Offsets from the first command id that the file manager offers.
constexpr UINT kSeparatorOffset = 1;
constexpr UINT kConvertOffset = 2;
constexpr UINT kCombineOffset = 3;
constexpr UINT kIdsTaken = kCombineOffset + 1;

EditorCommand CommandAt(UINT offset) {
  if (offset == kConvertOffset) return EditorCommand::kConvert;
  return offset == kCombineOffset ? EditorCommand::kCombine : EditorCommand::kJustStart;
}

}  // namespace

HRESULT CZerbina::Initialize(PCIDLIST_ABSOLUTE, IDataObject* selection, HKEY) {
  OutputDebugStringW(L"Initialize");
  return Guarded([&] {
    paths_ = selection ? GetDroppedFiles(*selection) : std::vector<std::wstring>();
    if (paths_.empty()) return E_INVALIDARG;
    std::erase_if(paths_, [](const std::wstring& path) { return !IsSupportedFile(path); });
    return S_OK;
  });
}

HRESULT CZerbina::QueryContextMenu(HMENU menu, UINT position, UINT first_id, UINT last_id,
                                   UINT flags) {
  OutputDebugStringW(L"QueryContextMenu");
  const bool ids_fit = first_id <= last_id && last_id - first_id >= kCombineOffset;
  if (paths_.empty() || (flags & CMF_DEFAULTONLY) || !ids_fit) return S_OK;

  return Guarded([&] {
    CKWC_Language language;
    language.Load();
    language.SetInstance(platform::CurrentModule());
    wchar_t convert_text[MAX_PATH] = {};
    wchar_t combine_text[MAX_PATH] = {};
    language.LoadString(IDS_CONVERT, convert_text);
    language.LoadString(IDS_COMBINE, combine_text);

    // Any position past the last item, such as -1, means the end.
    UINT next = std::min<UINT>(position, GetMenuItemCount(menu));
    const auto insert = [&](UINT offset, const wchar_t* text, HBITMAP bitmap) {
      InsertMenuW(menu, next, MF_BYPOSITION | MF_STRING, first_id + offset, text);
      SetMenuItemBitmaps(menu, next++, MF_BYPOSITION, bitmap, bitmap);
    };
    InsertMenuW(menu, next++, MF_BYPOSITION | MF_SEPARATOR, first_id + kSeparatorOffset, nullptr);
    insert(kConvertOffset, convert_text, convert_bitmap_.get());
    insert(kCombineOffset, combine_text, combine_bitmap_.get());
    return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, kIdsTaken);
  });
}

HRESULT CZerbina::InvokeCommand(CMINVOKECOMMANDINFO* command) {
  if (!command || !IS_INTRESOURCE(command->lpVerb)) return E_INVALIDARG;
  return Guarded(
      [&] { return LaunchEditor(CommandAt(LOWORD(command->lpVerb)), paths_) ? S_OK : E_FAIL; });
}

// The entries have neither verbs nor help texts.
HRESULT CZerbina::GetCommandString(UINT_PTR, UINT kind, UINT*, CHAR* text, UINT capacity) {
  const bool asks_for_text = (kind & ~GCS_UNICODE) != GCS_VALIDATEA;
  if (asks_for_text && text && capacity > 0) {
    std::fill_n(text, kind & GCS_UNICODE ? sizeof(wchar_t) : sizeof(char), '\0');
  }
  return S_OK;
}

}  // namespace zerbina
