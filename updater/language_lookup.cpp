#include "updater/language_lookup.h"

#include "language/language_codes.h"
#include "updater/paths.h"
#include "updater/text.h"

namespace updater {
namespace {

// Every language but English has a second code, this much higher, for its plain "mts_" file.
constexpr int kPlainFileOffset = 100;

std::wstring_view PlainFilePart(uint16_t code) {
  const int base = code - kPlainFileOffset;
  return base == language::kEnglish ? std::wstring_view() : language::LanguagePart(base);
}

}  // namespace

std::wstring GetLanguageFileName(uint16_t code) {
  if (const std::wstring_view part = language::LanguagePart(code); !part.empty()) {
    return ConcatStrings(L"lang_", part) + L".xml";
  }
  const std::wstring_view part = PlainFilePart(code);
  return part.empty() ? L"" : ConcatStrings(L"mts_lang_", part) + L".xml";
}

std::wstring GetLanguagePart(uint16_t code) {
  const std::wstring title = GetPathTitle(GetLanguageFileName(code));
  return title.empty() ? L"en_us" : std::wstring(SplitAtFirst<wchar_t>(title, L"lang_").after);
}

bool MatchesDeclaredLanguage(const CXML_ElementNode& root, std::wstring_view file_name) {
  return !file_name.starts_with(L"lang_") ||
         Contains(file_name, language::GetAttributeText(&root, "language"));
}

std::wstring LookupText(const CXML_ElementNode* root, std::string_view section,
                        std::wstring_view id, std::wstring_view key, language::Query query) {
  if (section.empty() || id.empty()) return {};
  const CXML_ElementNode* entry =
      language::FindChildById(language::FindChildByTag(root, section), id);
  if (!key.empty() && key != L"0") return language::FindControlText(entry, key, query);

  // Unlike a control, the dialog itself is placed even without a text.
  const bool placed = query == language::Query::kAllAttrib && language::HasGeometry(entry);
  return placed ? language::JoinAllAttrib(entry) : language::GetEntryText(entry);
}

}  // namespace updater
