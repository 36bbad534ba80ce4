#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "language/language_file.h"

namespace viewer {

// The viewer's texts and layout as a language file has them. What the file lacks, or all when
// there is none, stays as in the program's resources.
class CBL_Language {
 public:
  // False when the file cannot be opened; one that does not parse counts as empty.
  bool LoadLanguageFile(const std::wstring& path);
  // The module whose string table is the fall-back; the program unless set.
  void SetInstance(HINSTANCE instance) { instance_ = instance; }

  std::wstring LoadString(int id) const;
  std::wstring GetDialogText(int id) const;
  // Sets the texts and places of a window and of all its descendants.
  void ApplyToDialog(HWND window, UINT dialog_id) const;

 private:
  // Texts by number in the "Strings" or "Dialogs" section.
  std::wstring LookupText(std::string_view section, int id) const;
  // The first child of `section` whose "id" is `id` in decimal, character for character.
  static const CXML_ElementNode* FindByNumericId(int id, const CXML_ElementNode* section);

  // The first child of the root named "Dialogs".
  const CXML_ElementNode* FindDialogsSection() const;
  // The first child of `element` whose "id" is `id`, ignoring case.
  static const CXML_ElementNode* FindById(const CXML_ElementNode* element, std::wstring_view id);
  std::wstring LookupDialogText(std::wstring_view dialog_id, std::wstring_view control_id) const;
  void ApplyToControl(HWND window, std::wstring_view dialog_id) const;

  HINSTANCE instance_ = nullptr;
  language::LanguageTree root_;
};

}  // namespace viewer
