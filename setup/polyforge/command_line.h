// The bootstrapper's options: keywords after slashes, three of them with a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace polyforge {

enum class OptionId {
  kUnknown = 0,
  kHelp = 1,
  kExtract = 2,
  kUninstall = 3,
  kRepair = 4,
  kLang = 5,
  kQuiet = 6,
  kForce = 7,
  kClean = 8,
  kLog = 9,
  kShortcut = 10,
  kNoShortcut = 11,
};

struct OptionRecord {
  OptionId id = OptionId::kUnknown;
  // One value, possibly empty, for an option that takes one; otherwise none.
  std::vector<std::wstring> values;

  bool operator==(const OptionRecord&) const = default;
};

using OptionList = std::vector<OptionRecord>;

// Cuts at every slash outside double quotes. Empty tokens stay in the list.
std::vector<std::wstring_view> SplitCommandLine(std::wstring_view text);

// One record for each token that is not empty. A token need only begin with its keyword.
OptionList ParseOptions(std::wstring_view command_line);

bool HasOption(const OptionList& options, OptionId id);
// The first record with the id, or an unknown one without values.
OptionRecord GetOption(const OptionList& options, OptionId id);

std::wstring UsageText();

}  // namespace polyforge
