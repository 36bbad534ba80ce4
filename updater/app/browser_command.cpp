#include "updater/app/browser_command.h"

#include "updater/url.h"

namespace updater {
namespace {

constexpr wchar_t kDelete = 0x7F;

std::wstring_view WithoutPlaceholder(std::wstring_view command) {
  const size_t quoted = command.find(L"\"%1\"");
  return command.substr(0, quoted != command.npos ? quoted : command.find(L"%1"));
}

std::wstring EscapeTarget(std::wstring_view target) {
  // Backslashes at the very end would escape the closing quote.
  const size_t final_backslashes = target.find_last_not_of(L'\\') + 1;
  std::wstring escaped;
  for (size_t index = 0; index < target.size(); ++index) {
    const wchar_t letter = target[index];
    if (letter > L' ' && letter != L'"' && letter != kDelete && index < final_backslashes) {
      escaped += letter;
      continue;
    }
    const std::string digits = ByteToHex(static_cast<uint8_t>(letter));
    escaped += L'%';
    escaped.append(digits.begin(), digits.end());
  }
  return escaped;
}

}  // namespace

std::wstring BuildBrowserCommand(std::wstring_view open_command, std::wstring_view target) {
  const std::wstring program(WithoutPlaceholder(open_command));
  if (program.find_first_not_of(L" \t\"") == program.npos) return {};
  return program + L" \"" + EscapeTarget(target) + L'"';
}

}  // namespace updater
