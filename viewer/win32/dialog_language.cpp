#include "viewer/win32/dialog_language.h"

#include <utility>

#include "language/language_entries.h"
#include "language/win32/read_language_file.h"
#include "language/win32/translate_window.h"
#include "platform/resources.h"

namespace viewer {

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
  const std::wstring dialog = std::to_wstring(dialog_id);
  language::ForWindowAndDescendants(window, [&](HWND control) { ApplyToControl(control, dialog); });
}

void CBL_Language::ApplyToControl(HWND window, std::wstring_view dialog_id) const {
  // A dialog itself has the control id 0.
  const std::wstring entry =
      LookupDialogText(dialog_id, std::to_wstring(static_cast<UINT>(GetDlgCtrlID(window))));
  language::ApplyWindowEntry(window, language::SplitAllAttrib(entry));
}

std::wstring CBL_Language::LookupText(std::string_view section, int id) const {
  return language::GetEntryText(FindByNumericId(id, FindChildByTag(root_.get(), section)));
}

const CXML_ElementNode* CBL_Language::FindByNumericId(int id, const CXML_ElementNode* section) {
  if (!section) return nullptr;
  const std::wstring number = std::to_wstring(id);
  for (const CXML_Child& child : section->GetChildren()) {
    if (child.element && language::GetAttributeText(child.element, "id") == number) {
      return child.element;
    }
  }
  return nullptr;
}

const CXML_ElementNode* CBL_Language::FindDialogsSection() const {
  return FindChildByTag(root_.get(), language::kDialogsSection);
}

const CXML_ElementNode* CBL_Language::FindById(const CXML_ElementNode* element,
                                               std::wstring_view id) {
  return language::FindChildById(element, id);
}

std::wstring CBL_Language::LookupDialogText(std::wstring_view dialog_id,
                                            std::wstring_view control_id) const {
  constexpr auto kQuery = language::Query::kAllAttrib;
  const CXML_ElementNode* dialog = FindById(FindDialogsSection(), dialog_id);
  if (control_id.empty() || control_id == L"0") return language::QueryEntry(dialog, kQuery);
  return language::FindControlText(dialog, control_id, kQuery);
}

}  // namespace viewer
