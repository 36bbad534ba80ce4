// The module manager's dealings with the editor's processes.
#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include "platform/unique_handle.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/module_manager.h"

namespace updater {
namespace {

std::vector<DWORD> FindProcesses(std::wstring_view program_name) {
  const platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  std::vector<DWORD> ids;
  PROCESSENTRY32W process{.dwSize = sizeof(process)};
  for (bool more = Process32FirstW(snapshot.get(), &process); more;
       more = Process32NextW(snapshot.get(), &process)) {
    if (EqualsIgnoreCase(process.szExeFile, program_name)) ids.push_back(process.th32ProcessID);
  }
  return ids;
}

}  // namespace

bool CScrivo_ModuleManager::IsEditorRunning() { return !FindProcesses(kEditorProgram).empty(); }

void CScrivo_ModuleManager::EndEditorProcesses(std::wstring_view program_name) {
  for (const DWORD id : FindProcesses(program_name)) {
    const platform::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (process) TerminateProcess(process.get(), 0);
  }
}

void CScrivo_ModuleManager::StartEditor() const {
  const std::wstring editor = JoinPath(product_folder_, kEditorProgram);
  SHELLEXECUTEINFOW execute{.cbSize = sizeof(execute), .lpFile = editor.c_str(), .nShow = SW_SHOW};
  ShellExecuteExW(&execute);
}

void CScrivo_ModuleManager::RestartEditor() const {
  EndEditorProcesses(kEditorProgram);
  StartEditor();
}

}  // namespace updater
