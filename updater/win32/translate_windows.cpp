#include "updater/win32/translate_windows.h"

#include "language/win32/translate_window.h"
#include "platform/unique_handle.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"

namespace updater {
namespace {

constexpr int kLongestMenuText = 1023;

std::wstring ResourceKey(const wchar_t* id) {
  return IS_INTRESOURCE(id) ? std::to_wstring(reinterpret_cast<uintptr_t>(id)) : id;
}

std::wstring GetMenuItemText(HMENU menu, int position) {
  wchar_t text[kLongestMenuText + 1] = {};
  GetMenuStringW(menu, position, text, kLongestMenuText + 1, MF_BYPOSITION);
  return text;
}

std::wstring PopupKey(HMENU menu, int position, const std::wstring& menu_key,
                      const std::wstring& enclosing_key) {
  // The popups of these two menus move about, so they go by their texts.
  if (menu_key == L"128" || menu_key == L"129") {
    return ReplaceAll(GetMenuItemText(menu, position), L"\t", L"\\t");
  }
  return enclosing_key + L'|' + std::to_wstring(position);
}

// Commands are found by their ids and popups by their positions.
void CopyMenuTexts(HMENU source, HMENU target) {
  for (int position = 0; position < GetMenuItemCount(source); ++position) {
    if (const HMENU popup = GetSubMenu(source, position)) {
      SetMenuItemText(target, position, GetMenuItemText(source, position), true);
      CopyMenuTexts(popup, GetSubMenu(target, position));
    } else if (const UINT command = GetMenuItemID(source, position); command != 0) {
      SetMenuItemText(target, command, GetMenuItemText(source, position), false);
    }
  }
}

}  // namespace

void ApplyToDialog(HWND dialog, const wchar_t* id) {
  if (!GetLanguageTree()) return;
  const std::wstring key = ResourceKey(id);
  language::ForWindowAndDescendants(dialog, [&key](HWND window) { ApplyToControl(window, key); });
}

void ApplyToControl(HWND window, const std::wstring& dialog_key) {
  // Only a child window has a control id; 0 stands for the dialog itself.
  const bool is_child = GetWindowLongW(window, GWL_STYLE) & WS_CHILD;
  const std::wstring key = std::to_wstring(is_child ? GetDlgCtrlID(window) : 0);
  language::ApplyWindowEntry(
      window, language::SplitAllAttrib(LookupText(GetLanguageTree(), language::kDialogsSection,
                                                  dialog_key, key, language::Query::kAllAttrib)));
}

void ApplyMenuLanguage(bool keep_texts, HINSTANCE instance, HMENU menu, const wchar_t* id) {
  if (!keep_texts) RestoreMenuTexts(instance, menu, id);
  if (GetLanguageTree()) ApplyMenuTexts(menu, ResourceKey(id), L"");
}

void ApplyMenuTexts(HMENU menu, const std::wstring& menu_key, const std::wstring& enclosing_key) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const HMENU popup = GetSubMenu(menu, position);
    const UINT command = GetMenuItemID(menu, position);
    if (!popup && command == 0) continue;
    const std::wstring key =
        popup ? PopupKey(menu, position, menu_key, enclosing_key) : std::to_wstring(command);
    const std::wstring text = LookupText(GetLanguageTree(), language::kMenusSection, menu_key, key,
                                         language::Query::kText);
    if (!text.empty()) SetMenuItemText(menu, position, text, true);
    if (popup) ApplyMenuTexts(popup, menu_key, key);
  }
}

void RestoreMenuTexts(HINSTANCE instance, HMENU menu, const wchar_t* id) {
  const platform::UniqueMenu original(LoadMenuW(instance, id));
  CopyMenuTexts(original.get(), menu);
}

void SetMenuItemText(HMENU menu, UINT item, std::wstring text, bool by_position) {
  const MENUITEMINFOW info{.cbSize = sizeof(info), .fMask = MIIM_STRING, .dwTypeData = text.data()};
  SetMenuItemInfoW(menu, item, by_position, &info);
}

}  // namespace updater
