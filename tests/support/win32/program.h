#pragma once

#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // True when programs of the test exist and every process of theirs has ended: then no window of
  // theirs can come any more.
  static bool AllHaveEnded();

 private:
  platform::UniqueHandle job_;
  platform::UniqueHandle process_;
  DWORD id_ = 0;
};

// A process of this system that runs one of the named program files.
struct RunningProcess {
  DWORD id;
  std::wstring file;
};

// Every process whose program file has one of these names (in any case), whoever started it.
std::vector<RunningProcess> FindProcesses(std::initializer_list<std::wstring_view> file_names);
// Ends them, and returns when they have ended.
void EndProcesses(const std::vector<RunningProcess>& processes);
// "1234 C:\path\file.exe, 1240 ...", for a message.
std::string Describe(const std::vector<RunningProcess>& processes);

}  // namespace test
