#include "shell/menu_language.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "language/language_codes.h"
#include "language/language_entries.h"
#include "language/win32/read_language_file.h"
#include "platform/registry_key.h"

namespace zerbina {
namespace {

using platform::RegistryKey;

// A text value, or a number written in decimal.
std::optional<std::wstring> ReadRegString(const RegistryKey& key, const wchar_t* name) {
  if (const std::optional<DWORD> number = key.ReadDword(name)) return std::to_wstring(*number);
  return key.ReadString(name);
}

int ChooseLanguageCode() {
  const auto choice = RegistryKey::Open(HKEY_CURRENT_USER, language::kChoiceKey, KEY_QUERY_VALUE);
  const auto number = [&](const wchar_t* name, int absent) {
    const std::optional<std::wstring> text = ReadRegString(choice, name);
    return text ? _wtoi(text->c_str()) : absent;
  };
  if (number(language::kChoiceMadeValue, 0) != 0) {
    return number(language::kChoiceCodeValue, language::kBuiltIn);
  }
  return language::CodeForSystemLanguage(GetSystemDefaultUILanguage());
}

// With a trailing separator; empty when the editor has not recorded it.
std::wstring GetInstallFolder() {
  const auto editor =
      RegistryKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Velmo Software\Velmo TesseloPDF)",
                        KEY_QUERY_VALUE | KEY_WOW64_32KEY);
  std::wstring folder = ReadRegString(editor, L"InstallPath").value_or(L"");
  if (!folder.empty() && !folder.ends_with(L'\\') && !folder.ends_with(L'/')) folder += L'\\';
  return folder;
}

// The look-up steps. A section is found by its exact local name, an entry by its "id" in any case.
constexpr auto& FindSection = language::FindChildByTag;
constexpr auto& FindById = language::FindChildById;

const CXML_ElementNode* FirstChildElement(const CXML_ElementNode& element) {
  for (const CXML_Child& child : element.GetChildren()) {
    if (child.element) return child.element;
  }
  return nullptr;
}

// The entry's unescaped text, cut to fit and terminated.
bool CopyEntryText(const CXML_ElementNode* entry, std::span<wchar_t> buffer) {
  buffer[language::GetEntryText(entry).copy(buffer.data(), buffer.size() - 1)] = L'\0';
  return true;
}

// Looks among the entry's children, then among its first child's, and so on down. Unlike
// language::FindControlText of the other programs, it never tries a second branch.
bool FindControlText(const CXML_ElementNode* entry, std::wstring_view control_id,
                     std::span<wchar_t> buffer) {
  for (; entry; entry = FirstChildElement(*entry)) {
    if (const CXML_ElementNode* control = FindById(entry, control_id)) {
      return CopyEntryText(control, buffer);
    }
  }
  return false;
}

}  // namespace

bool CKWC_Language::Load() {
  const int code = ChooseLanguageCode();
  const std::wstring part(
      language::LanguagePart(code == language::kBuiltIn ? language::kEnglish : code));
  const std::wstring folder = GetInstallFolder();
  root_ = nullptr;
  if (folder.empty() || part.empty()) return false;

  root_ = language::ReadLanguageFile(folder + L"lang\\" + part + L"\\lang_" + part + L".xml")
              .value_or(nullptr);
  return root_ != nullptr;
}

bool CKWC_Language::LoadString(UINT id, std::span<wchar_t> buffer) const {
  if (buffer.empty()) return false;
  if (LookupText(language::kStringsSection, std::to_wstring(id), L"", buffer) && buffer.front()) {
    return true;
  }
  if (!instance_) return false;
  ::LoadStringW(instance_, id, buffer.data(), static_cast<int>(buffer.size()));
  return true;
}

bool CKWC_Language::GetDialogText(UINT dialog_id, std::span<wchar_t> buffer) const {
  return LookupText(language::kDialogsSection, std::to_wstring(dialog_id), L"", buffer);
}

bool CKWC_Language::LookupText(std::string_view section, std::wstring_view id,
                               std::wstring_view control_id, std::span<wchar_t> buffer) const {
  if (section.empty() || id.empty() || buffer.empty()) return false;
  const CXML_ElementNode* entry = FindById(FindSection(root_.get(), section), id);
  if (!control_id.empty() && control_id != L"0") return FindControlText(entry, control_id, buffer);
  return entry && CopyEntryText(entry, buffer);
}

}  // namespace zerbina
