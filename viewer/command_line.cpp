#include "viewer/command_line.h"

namespace viewer {
namespace {

// Drops everything up to the end of the first `name` outside quotes; nothing if there is none.
bool SkipPastSwitch(std::wstring_view& text, std::wstring_view name) {
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'"') quoted = !quoted;
    if (quoted || !text.substr(i).starts_with(name)) continue;
    text.remove_prefix(i + name.size());
    return true;
  }
  return false;
}

std::wstring TakeValue(std::wstring_view& text, std::wstring_view name) {
  if (!SkipPastSwitch(text, name)) return {};
  // The switch's word may be longer than its name.
  const size_t open = text.find_first_not_of(L" \t", text.find_first_of(L" \t\""));
  if (open == text.npos || text[open] != L'"') return {};
  const size_t close = text.find(L'"', open + 1);
  if (close == text.npos) return {};

  std::wstring value(text.substr(open + 1, close - open - 1));
  text.remove_prefix(close + 1);
  return value;
}

}  // namespace

CommandLine ParseCommandLine(std::wstring_view arguments) {
  CommandLine parsed;
  parsed.language_path = TakeValue(arguments, L"-lang");
  parsed.license_path = TakeValue(arguments, L"-license");
  parsed.register_filter = SkipPastSwitch(arguments, L"-regsvrDll");
  return parsed;
}

}  // namespace viewer
