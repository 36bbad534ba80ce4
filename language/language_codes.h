// The numbers by which the editor and its companions name interface languages.
#pragma once

#include <cstdint>
#include <string_view>

namespace language {

// The programs' own texts, which have no file.
inline constexpr uint16_t kBuiltIn = 49001;
inline constexpr uint16_t kEnglish = 49011;
inline constexpr uint16_t kFrench = 49014;
inline constexpr uint16_t kGerman = 49016;

// Where, under HKEY_CURRENT_USER, the editor records its user's choice as decimal texts.
inline constexpr wchar_t kChoiceKey[] =
    L"Software\\Velmo Software\\Velmo TesseloPDF 6.0\\Preferences\\Languages";
inline constexpr wchar_t kChoiceMadeValue[] = L"nChooseLan";
inline constexpr wchar_t kChoiceCodeValue[] = L"langid";

// The part of file and folder names that stands for a code from 49002 to 49039, such as "de_de";
// empty for any other code.
std::wstring_view LanguagePart(int code);

// The code that suits a Windows user-interface language; kBuiltIn when none does.
uint16_t CodeForSystemLanguage(uint16_t system_language);

}  // namespace language
