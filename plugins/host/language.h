// The plug-in's texts, through its one language module.
#pragma once

#include <string>

#include "plugins/host/handles.h"

namespace host {

// Loads the module for the string table of `module`, in place of any earlier one, and selects the
// editor's language.
void LoadLanguageModule(ModuleHandle module);
void ReleaseLanguageModule();

// Follows a change of the editor's interface language.
void SelectCurrentLanguage();

// Translates a dialog's texts; does nothing without a language module.
void TranslateDialog(WindowHandle dialog, int template_id);

// False, with `out` untouched, when the text is missing.
bool LoadUiString(int text_id, HostWideString out);

// Empty when the text is missing, and for the id 0.
std::u16string LoadUiText(int text_id);

}  // namespace host
