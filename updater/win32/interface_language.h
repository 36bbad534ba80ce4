// The updater's interface language: which one is in force, and its texts. The language is selected
// at start-up, before any thread runs; after that, any thread may read texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "language/language_codes.h"
#include "language/language_file.h"
#include "updater/language_lookup.h"

namespace updater {

// The language chosen in the editor, else the system's.
uint16_t ChooseLanguageCode();
// The language part of ChooseLanguageCode(), whose result goes to `code`.
std::wstring GetLanguageCodeName(uint16_t* code = nullptr);
// The code's file in the "lang" folder beside the running program; empty for a code without a file.
std::wstring GetLanguageFilePath(uint16_t code);
void SaveLanguageId(uint16_t code);

// Null when the file cannot be read, or is named for another language than it declares.
language::LanguageTree LoadLanguageFile(const std::wstring& path);
void FreeLanguageFile();
// Makes a language current; one whose file is missing gives way to the built-in texts. With
// `clamp`, so does every code below theirs.
void SelectLanguage(bool clamp, uint16_t code);
void ReloadLanguage();

uint16_t GetCurrentLanguageCode();
// "lang_de_de"; "lang_en_us" for the built-in texts; empty for an unknown code.
std::wstring GetCurrentLanguageName();
// The loaded file; null while the built-in texts are in force.
const CXML_ElementNode* GetLanguageTree();

// The language file's text, else the string table's. In the latter, {support_address},
// {download_page}, {downloads_page} and {translation_site} become those product settings.
std::wstring LoadLanguageString(UINT id);
// That text with `arguments` in the place of its "%s". A translation whose conversions do not fit
// them gives way to the built-in text.
std::wstring FormatLanguageString(UINT id, std::initializer_list<std::wstring_view> arguments);
// The text followed by the name of the file that it is about, as in "Failed to extract package.
// (Fonts.vzip)"; the text alone for an empty path.
std::wstring LoadFileFailureText(UINT id, std::wstring_view path);

std::wstring GetAppTitle();
std::wstring GetProductName();

}  // namespace updater
