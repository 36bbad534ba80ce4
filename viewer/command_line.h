#pragma once

#include <string>
#include <string_view>

namespace viewer {

struct CommandLine {
  std::wstring language_path;
  std::wstring license_path;
  bool register_filter = false;

  bool operator==(const CommandLine&) const = default;
};

// Reads `-lang "PATH"`, `-license "PATH"` and `-regsvrDll` from what follows the program's path.
// They count in that order only, and a value only in double quotes.
CommandLine ParseCommandLine(std::wstring_view arguments);

}  // namespace viewer
