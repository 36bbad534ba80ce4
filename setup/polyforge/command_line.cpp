#include "setup/polyforge/command_line.h"

#include <algorithm>

#include "setup/polyforge/languages.h"
#include "setup/polyforge/text.h"

namespace polyforge {
namespace {

struct Keyword {
  std::wstring_view text;
  OptionId id;
  bool takes_value = false;
};

constexpr Keyword kKeywords[] = {
    {L"help", OptionId::kHelp},
    {L"extract", OptionId::kExtract, true},
    {L"quiet", OptionId::kQuiet},
    {L"uninstall", OptionId::kUninstall},
    {L"repair", OptionId::kRepair},
    {L"lang", OptionId::kLang, true},
    {L"force", OptionId::kForce},
    {L"clean", OptionId::kClean},
    {L"log", OptionId::kLog, true},
    {L"shortcut", OptionId::kShortcut},
    {L"noshortcut", OptionId::kNoShortcut},
};

OptionRecord ParseToken(std::wstring_view token) {
  for (const auto& [text, id, takes_value] : kKeywords) {
    if (!StartsWithNoCase(token, text)) continue;
    if (!takes_value) return {id};
    return {id, {TrimChars(token.substr(text.size()), L" ")}};
  }
  return {};
}

std::wstring LanguageChoices() {
  std::wstring choices;
  for (const Language& language : kLanguages) {
    if (!choices.empty()) choices += L'|';
    choices += language.code == kJapanese ? kJapaneseAlias : language.code;
  }
  return choices;
}

}  // namespace

std::vector<std::wstring_view> SplitCommandLine(std::wstring_view text) {
  std::vector<std::wstring_view> tokens;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'"') quoted = !quoted;
    if (text[i] != L'/' || quoted) continue;
    tokens.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  tokens.push_back(text.substr(start));
  return tokens;
}

OptionList ParseOptions(std::wstring_view command_line) {
  OptionList options;
  for (const std::wstring_view token : SplitCommandLine(command_line)) {
    if (!token.empty()) options.push_back(ParseToken(token));
  }
  return options;
}

bool HasOption(const OptionList& options, OptionId id) {
  return std::ranges::find(options, id, &OptionRecord::id) != options.end();
}

OptionRecord GetOption(const OptionList& options, OptionId id) {
  const auto record = std::ranges::find(options, id, &OptionRecord::id);
  return record != options.end() ? *record : OptionRecord{};
}

std::wstring UsageText() {
  return L"Usage:\n\n\n"
         L"/help                   Show this help message.\n\n"
         L"/extract <path>         Extract payloads to <path>. The path must exists. If <path> is "
         L"not specified, current directory will be used.\n\n"
         L"/uninstall              Uninstall.\n\n"
         L"/repair                 Repair the installation.\n\n"
         L"/lang <" +
         LanguageChoices() +
         L">\n"
         L"                        Select installation language.\n\n"
         L"/quiet                  Silent installation or uninstallation.\n\n"
         L"/force                  Overwrite newer version.\n\n"
         L"/clean                  Remove user data and all registry when uninstalling.\n\n"
         L"/log <path>             Specifies the path to the log file. By default "
         L"%temp%\\velmo_setup.log will be used.\n\n"
         L"/shortcut               Create shortcuts on desktop. By default no shortcuts will be "
         L"created.";
}

}  // namespace polyforge
