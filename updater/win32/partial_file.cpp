#include "updater/win32/partial_file.h"

#include <atomic>
#include <utility>

#include "platform/files.h"
#include "updater/paths.h"

namespace updater {
namespace {

// Never the same twice: a download that was given up may still be winding down beside the next.
std::wstring NextPartialName() {
  static std::atomic<unsigned> counter = 0;
  return L'~' + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++counter) +
         L".part";
}

}  // namespace

PartialFile::PartialFile(std::wstring target)
    : target_(std::move(target)), path_(GetFolderPart(target_) + NextPartialName()) {
  file_.reset(CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file_) SetDeleteOnClose(true);
}

bool PartialFile::Write(std::span<const std::byte> bytes) {
  return platform::WriteAll(file_, bytes);
}

std::optional<std::string> PartialFile::ReadBack() {
  if (!SetFilePointerEx(file_.get(), {}, nullptr, FILE_BEGIN)) return std::nullopt;
  return platform::ReadToEnd(file_);
}

bool PartialFile::Commit() {
  if (!SetDeleteOnClose(false)) return false;
  if (CloseHandle(file_.release()) &&
      MoveFileExW(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  const DWORD error = GetLastError();
  DeleteFileW(path_.c_str());
  SetLastError(error);
  return false;
}

bool PartialFile::SetDeleteOnClose(bool enabled) {
  FILE_DISPOSITION_INFO disposition{enabled};
  return SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition,
                                    sizeof(disposition));
}

}  // namespace updater
