#include "updater/win32/interface_language.h"

#include <algorithm>
#include <utility>

#include "language/win32/read_language_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "settings/win32/overrides.h"
#include "updater/engine_strings.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/registry_strings.h"

namespace updater {
namespace {

constexpr std::pair<std::wstring_view, settings::Overridable> kAddresses[] = {
    {L"{support_address}", settings::kSupportAddress},
    {L"{download_page}", settings::kDownloadPage},
    {L"{downloads_page}", settings::kDownloadsPage},
    {L"{translation_site}", settings::kTranslationSite},
};

uint16_t current_code = language::kBuiltIn;
language::LanguageTree current_tree;

int ReadChoice(const wchar_t* name) {
  return ParseDecimal(ReadRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, name));
}

std::wstring Translation(UINT id) {
  return LookupText(current_tree.get(), language::kStringsSection, std::to_wstring(id), {},
                    language::Query::kText);
}

std::wstring WithAddresses(std::wstring text) {
  for (const auto& [name, setting] : kAddresses) {
    if (Contains(text, name)) text = ReplaceAll(text, name, settings::Get(setting));
  }
  return text;
}

}  // namespace

uint16_t ChooseLanguageCode() {
  if (ReadChoice(language::kChoiceMadeValue) == 0) {
    return language::CodeForSystemLanguage(GetSystemDefaultUILanguage());
  }
  return static_cast<uint16_t>(ReadChoice(language::kChoiceCodeValue));
}

std::wstring GetLanguageCodeName(uint16_t* code) {
  const uint16_t chosen = ChooseLanguageCode();
  if (code) *code = chosen;
  return GetLanguagePart(chosen);
}

std::wstring GetLanguageFilePath(uint16_t code) {
  const std::wstring name = GetLanguageFileName(code);
  if (name.empty()) return {};
  return GetFolderPart(platform::GetModulePath()) + L"lang\\" + GetLanguagePart(code) + L'\\' +
         name;
}

void SaveLanguageId(uint16_t code) {
  WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"langid", std::to_wstring(code) + L'd');
}

language::LanguageTree LoadLanguageFile(const std::wstring& path) {
  language::LanguageTree tree = language::ReadLanguageFile(path).value_or(nullptr);
  if (tree && !MatchesDeclaredLanguage(*tree, platform::GetFileName(path))) tree.reset();
  return tree;
}

void FreeLanguageFile() { current_tree.reset(); }

void SelectLanguage(bool clamp, uint16_t code) {
  FreeLanguageFile();
  current_code = clamp ? std::max(code, language::kBuiltIn) : code;
  const std::wstring path = GetLanguageFilePath(code);
  if (path.empty() || code == language::kEnglish) return;
  if (!platform::IsFile(path)) current_code = language::kBuiltIn;
  current_tree = LoadLanguageFile(path);
}

void ReloadLanguage() { SelectLanguage(false, ChooseLanguageCode()); }

uint16_t GetCurrentLanguageCode() { return current_code; }

std::wstring GetCurrentLanguageName() {
  const uint16_t code = current_code == language::kBuiltIn ? language::kEnglish : current_code;
  return GetPathTitle(GetLanguageFileName(code));
}

const CXML_ElementNode* GetLanguageTree() { return current_tree.get(); }

std::wstring LoadLanguageString(UINT id) {
  const std::wstring translation = Translation(id);
  return translation.empty() ? WithAddresses(platform::ResourceString(id)) : translation;
}

std::wstring FormatLanguageString(UINT id, std::initializer_list<std::wstring_view> arguments) {
  const std::wstring translated = FormatText(Translation(id), arguments).value_or(L"");
  if (!translated.empty()) return translated;
  const std::wstring built_in = platform::ResourceString(id);
  return WithAddresses(FormatText(built_in, arguments).value_or(built_in));
}

std::wstring LoadFileFailureText(UINT id, std::wstring_view path) {
  const std::wstring text = LoadLanguageString(id);
  return path.empty() ? text : text + L" (" + GetFileNamePart(path) + L')';
}

std::wstring GetAppTitle() { return LoadLanguageString(IDS_APP_TITLE); }

std::wstring GetProductName() { return LoadLanguageString(IDS_PRODUCT_NAME); }

}  // namespace updater
