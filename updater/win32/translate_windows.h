// Applying the current language to dialogs and menus. Ids are resource ids (MAKEINTRESOURCEW) or
// resource names.
#pragma once

#include <windows.h>

#include <string>

namespace updater {

// Gives the dialog and all its descendants the texts and geometry of the language file.
void ApplyToDialog(HWND dialog, const wchar_t* id);
inline void ApplyToDialog(HWND dialog, UINT id) { ApplyToDialog(dialog, MAKEINTRESOURCEW(id)); }
void ApplyToControl(HWND window, const std::wstring& dialog_key);

// Restores the menu's built-in texts, unless `keep_texts` is set, then applies the language file's.
void ApplyMenuLanguage(bool keep_texts, HINSTANCE instance, HMENU menu, const wchar_t* id);
inline void ApplyMenuLanguage(HINSTANCE instance, HMENU menu, UINT id) {
  ApplyMenuLanguage(false, instance, menu, MAKEINTRESOURCEW(id));
}
void ApplyMenuTexts(HMENU menu, const std::wstring& menu_key, const std::wstring& enclosing_key);
void RestoreMenuTexts(HINSTANCE instance, HMENU menu, const wchar_t* id);
// Changes the text only; `item` is a position or a command id.
void SetMenuItemText(HMENU menu, UINT item, std::wstring text, bool by_position);

}  // namespace updater
