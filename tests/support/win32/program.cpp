#include "tests/support/win32/program.h"

#include <tlhelp32.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>

namespace test {
namespace {

// The jobs of the programs that exist, which a wait may ask whether anything of theirs still runs.
class Jobs {
 public:
  void Add(HANDLE job) {
    const std::scoped_lock lock(mutex_);
    jobs_.insert(job);
  }
  void Remove(HANDLE job) {
    const std::scoped_lock lock(mutex_);
    jobs_.erase(job);
  }
  bool AllHaveEnded() {
    const std::scoped_lock lock(mutex_);
    return !jobs_.empty() && std::ranges::none_of(jobs_, [](HANDLE job) { return Count(job) > 0; });
  }

  static DWORD Count(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting,
                              sizeof(accounting), nullptr);
    return accounting.ActiveProcesses;
  }

 private:
  std::mutex mutex_;
  std::set<HANDLE> jobs_;
};

Jobs& LiveJobs() {
  static Jobs jobs;
  return jobs;
}

bool EqualsIgnoringCase(std::wstring_view one, std::wstring_view other) {
  return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                              static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

std::wstring FileOf(DWORD id) {
  const platform::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  wchar_t path[MAX_PATH];
  DWORD size = MAX_PATH;
  return process && QueryFullProcessImageNameW(process.get(), 0, path, &size) ? path : L"";
}

}  // namespace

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
  if (!job_ || !CreateProcessW(file.c_str(), command.data(), nullptr, nullptr, FALSE,
                               CREATE_SUSPENDED, nullptr, nullptr, &startup, &started)) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot start " + file.string());
  }
  const platform::UniqueHandle thread(started.hThread);
  process_ = platform::UniqueHandle(started.hProcess);
  id_ = started.dwProcessId;
  // Outside the job nothing would end it, nor what it starts.
  if (!AssignProcessToJobObject(job_.get(), process_.get())) {
    const auto error = static_cast<int>(GetLastError());
    TerminateProcess(process_.get(), ERROR_PROCESS_ABORTED);
    WaitForSingleObject(process_.get(), INFINITE);
    throw std::system_error(error, std::system_category(), "cannot hold " + file.string());
  }
  LiveJobs().Add(job_.get());
  ResumeThread(thread.get());
}

Program::~Program() {
  if (!process_) return;
  TerminateJobObject(job_.get(), ERROR_PROCESS_ABORTED);
  // The next test must not meet anything of this one.
  static_cast<void>(WaitUntil([this] { return ProcessCount() == 0; }));
  LiveJobs().Remove(job_.get());
}

bool Program::IsRunning() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

DWORD Program::ProcessCount() const { return Jobs::Count(job_.get()); }

std::optional<DWORD> Program::WaitForExit(std::chrono::milliseconds timeout) const {
  DWORD code = 0;
  if (!WaitUntil([this] { return !IsRunning(); }, timeout)) return std::nullopt;
  if (!GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
  return code;
}

bool Program::AllHaveEnded() { return LiveJobs().AllHaveEnded(); }

std::vector<RunningProcess> FindProcesses(std::initializer_list<std::wstring_view> file_names) {
  const platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  std::vector<RunningProcess> found;
  PROCESSENTRY32W entry{.dwSize = sizeof(entry)};
  for (bool more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (std::ranges::any_of(file_names, [&](std::wstring_view name) {
          return EqualsIgnoringCase(entry.szExeFile, name);
        })) {
      found.push_back({entry.th32ProcessID, FileOf(entry.th32ProcessID)});
    }
  }
  return found;
}

void EndProcesses(const std::vector<RunningProcess>& processes) {
  for (const RunningProcess& running : processes) {
    const platform::UniqueHandle process(
        OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, running.id));
    if (process && TerminateProcess(process.get(), ERROR_PROCESS_ABORTED)) {
      WaitForSingleObject(process.get(), static_cast<DWORD>(kPatience.count()));
    }
  }
}

std::string Describe(const std::vector<RunningProcess>& processes) {
  std::string text;
  for (const RunningProcess& process : processes) {
    if (!text.empty()) text += ", ";
    text += std::to_string(process.id) + ' ' + std::filesystem::path(process.file).string();
  }
  return text;
}

}  // namespace test
