#include "viewer/win32/dialog_language.h"

#include <utility>

#include "language/language_entries.h"
#include "language/win32/read_language_file.h"
#include "language/win32/translate_window.h"
#include "platform/resources.h"

namespace viewer {

using language::FindChildById;
using language::FindChildByTag;

bool CBL_Language::LoadLanguageFile(const std::wstring& path) {
  std::optional<language::LanguageTree> tree = language::ReadLanguageFile(path);
  if (tree) root_ = std::move(*tree);
  return tree.has_value();
}

std::wstring CBL_Language::LoadString(int id) const {
  std::wstring text = LookupText(language::kStringsSection, id);
  return text.empty() ? platform::ResourceString(id, instance_) : text;
}

std::wstring CBL_Language::GetDialogText(int id) const {
  return LookupText(language::kDialogsSection, id);
}

void CBL_Language::ApplyToDialog(HWND window, UINT dialog_id) const {
  language::ForWindowAndDescendants(window, [&](HWND control) {
    const std::wstring entry = LookupDialogText(dialog_id, GetDlgCtrlID(control));
    language::ApplyWindowEntry(control, language::SplitAllAttrib(entry));
  });
}

std::wstring CBL_Language::LookupText(std::string_view section, int id) const {
  return language::GetEntryText(
      FindChildById(FindChildByTag(root_.get(), section), std::to_wstring(id)));
}

std::wstring CBL_Language::LookupDialogText(UINT dialog_id, UINT control_id) const {
  constexpr auto kQuery = language::Query::kAllAttrib;
  const CXML_ElementNode* dialog = FindChildById(
      FindChildByTag(root_.get(), language::kDialogsSection), std::to_wstring(dialog_id));
  if (control_id == 0) return language::QueryEntry(dialog, kQuery);
  return language::FindControlText(dialog, std::to_wstring(control_id), kQuery);
}

}  // namespace viewer
