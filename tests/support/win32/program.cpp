#include "tests/support/win32/program.h"

#include <system_error>

namespace test {

Program::Program(const std::filesystem::path& file, const std::wstring& arguments)
    : job_(CreateJobObjectW(nullptr, nullptr)) {
  // Wine starts the desktop's shell for the first process that asks for the desktop, as a child of
  // that process and so in its job, which would take the shell with it when it ends: the desktop is
  // asked for here first, so that the shell is this process's child.
  GetDesktopWindow();
  std::wstring command = L'"' + file.wstring() + L'"';
  if (!arguments.empty()) command += L' ' + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  // Suspended, so that it cannot start a process before it is in the job.
  if (!CreateProcessW(file.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &started)) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot start " + file.string());
  }
  const platform::UniqueHandle thread(started.hThread);
  process_ = platform::UniqueHandle(started.hProcess);
  id_ = started.dwProcessId;
  AssignProcessToJobObject(job_.get(), process_.get());
  ResumeThread(thread.get());
}

Program::~Program() {
  if (!process_) return;
  TerminateJobObject(job_.get(), ERROR_PROCESS_ABORTED);
  WaitForExit();
}

bool Program::IsRunning() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

DWORD Program::ProcessCount() const {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION job{};
  QueryInformationJobObject(job_.get(), JobObjectBasicAccountingInformation, &job, sizeof(job),
                            nullptr);
  return job.ActiveProcesses;
}

std::optional<DWORD> Program::WaitForExit(std::chrono::milliseconds timeout) const {
  DWORD code = 0;
  if (!WaitUntil([this] { return !IsRunning(); }, timeout)) return std::nullopt;
  if (!GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
  return code;
}

}  // namespace test
