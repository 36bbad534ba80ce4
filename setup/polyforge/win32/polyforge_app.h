#pragma once

#include <string>
#include <string_view>

#include "platform/unique_handle.h"
#include "setup/polyforge/command_line.h"

namespace polyforge {

// The bootstrapper. It has no window: start-up does the one job that the options choose.
class CPolyforgeApp {
 public:
  explicit CPolyforgeApp(std::wstring_view command_line) : options_(ParseOptions(command_line)) {}

  // Does the job, unless another copy is at work.
  void InitInstance();
  // The process's exit code.
  int ExitInstance() const { return static_cast<int>(exit_code_); }

 private:
  // Each of these returns the exit code.
  DWORD DoJob() const;
  DWORD Extract() const;
  DWORD RunInstaller() const;

  std::wstring_view ChooseLanguage() const;
  // The option's value without its surrounding quotes; empty when there is none.
  std::wstring PathOption(OptionId id) const;

  const OptionList options_;
  platform::UniqueHandle instance_mutex_;
  DWORD exit_code_ = 0;
};

}  // namespace polyforge
