#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "language/language_file.h"

namespace zerbina {

// The texts of the editor's interface language, from the language file in its installation.
// Texts are cut to fit the buffer, and always terminated.
class CKWC_Language {
 public:
  // Reads the file of the language that the user chose in the editor, or else of the system's.
  bool Load();
  // The module whose string table has the texts that the file lacks.
  void SetInstance(HINSTANCE instance) { instance_ = instance; }

  // False when there is neither a text in the file nor a string table.
  bool LoadString(UINT id, std::span<wchar_t> buffer) const;
  bool GetDialogText(UINT dialog_id, std::span<wchar_t> buffer) const;
  // The extension has no dialog to translate; this only tells whether a file is loaded.
  bool ApplyToDialog(HWND, UINT /*dialog_id*/) const { return root_ != nullptr; }

  // The text of an entry or, with a control id other than "" and "0", of one of its controls.
  bool LookupText(std::string_view section, std::wstring_view id, std::wstring_view control_id,
                  std::span<wchar_t> buffer) const;

 private:
  HINSTANCE instance_ = nullptr;
  language::LanguageTree root_;
};

}  // namespace zerbina
