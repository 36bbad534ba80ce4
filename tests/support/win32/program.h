#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "tests/support/win32/wait.h"

namespace test {

// A program started by a test. It and every process it started are ended with this object.
class Program {
 public:
  // `arguments` goes onto the command line as it stands. Throws when the program cannot be started.
  explicit Program(const std::filesystem::path& file, const std::wstring& arguments = L"");
  Program(Program&&) = default;
  ~Program();

  DWORD id() const { return id_; }
  bool IsRunning() const;
  // How many are running of the program and the processes it has started.
  DWORD ProcessCount() const;
  // All 32 bits of the exit code, or nothing when the program is still running after the time.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kPatience) const;

 private:
  platform::UniqueHandle job_;
  platform::UniqueHandle process_;
  DWORD id_ = 0;
};

}  // namespace test
