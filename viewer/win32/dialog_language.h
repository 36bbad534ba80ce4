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
  std::wstring LookupText(std::string_view section, int id) const;
  std::wstring LookupDialogText(UINT dialog_id, UINT control_id) const;

  HINSTANCE instance_ = nullptr;
  language::LanguageTree root_;
};

}  // namespace viewer
