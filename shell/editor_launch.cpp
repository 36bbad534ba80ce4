#include "shell/editor_launch.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"

namespace zerbina {
namespace {

// The extension lies in a subfolder of the editor's.
std::wstring GetAppFolder() {
  const std::wstring extension = platform::GetModulePath(platform::CurrentModule());
  return platform::GetParentDirectory(platform::GetParentDirectory(extension));
}

std::wstring JoinPaths(std::span<const std::wstring> paths) {
  std::wstring list;
  for (const std::wstring& path : paths) list.append(list.empty() ? L"" : L"|").append(path);
  return list;
}

std::wstring Parameters(EditorCommand command, const std::wstring& list_file) {
  if (command == EditorCommand::kJustStart) return {};
  const wchar_t* option = command == EditorCommand::kConvert ? L"-zerbina" : L"-combinetopdf";
  return option + (L" \"" + list_file + L'"');
}

bool StartEditor(const std::wstring& parameters) {
  const std::wstring editor = GetAppFolder() + L"\\VelmoTesseloPDF.exe";
  SHELLEXECUTEINFOW start{.cbSize = sizeof(start),
                          .fMask = SEE_MASK_FLAG_NO_UI,
                          .lpFile = editor.c_str(),
                          .lpParameters = parameters.c_str(),
                          .nShow = SW_SHOW};
  return ShellExecuteExW(&start);
}

}  // namespace

bool LaunchEditor(EditorCommand command, std::span<const std::wstring> paths) {
  const std::wstring list = JoinPaths(paths);
  wchar_t list_file[MAX_PATH];
  if (!GetTempFileNameW(platform::GetTempFolder().c_str(), L"vel", 0, list_file)) return false;

  const bool started = platform::WriteWholeFile(list_file, std::as_bytes(std::span(list))) &&
                       StartEditor(Parameters(command, list_file));
  if (!started) DeleteFileW(list_file);
  return started;
}

}  // namespace zerbina
