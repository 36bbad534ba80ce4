/*
 * Carries out file access on a Win32 handle for an interface that counts in int32_t. Open
 * therefore turns away files whose size is not valid there. Without an open file, reading, writing
 * and asking for the length give 0, and seeking gives -1.
 */
#include "core/win32/file_access_win64.h"

#include "core/wide_string.h"

namespace {

bool IsOversized(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A path that cannot be queried, such as a file yet to be created, does not count as oversized.
  return GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
         (data.nFileSizeHigh != 0 || !IsValidSize(data.nFileSizeLow));
}

}  // namespace

std::unique_ptr<IKWCRT_FileAccess> NewPlatformFileAccess() {
  return std::make_unique<CKWCRT_FileAccess_Win64>();
}

void GetOpenFlags(uint32_t mode, DWORD& access, DWORD& share, DWORD& creation) {
  share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  // Read-only wins over truncation, and it alone requires that the file exists.
  if (mode & kFileReadOnly) {
    access = GENERIC_READ;
    creation = OPEN_EXISTING;
  } else {
    access = GENERIC_READ | GENERIC_WRITE;
    creation = (mode & kFileTruncate) ? CREATE_ALWAYS : OPEN_ALWAYS;
  }
}

bool CKWCRT_FileAccess_Win64::Open(CKW_WideStringView path, uint32_t mode) {
  const CKW_WideString terminated(path);
  // Win32 stops at the first null character, so a path with one inside would open a different file
  // from the one named.
  if (file_ || terminated.IsEmpty() || terminated.Find(L'\0') >= 0) return false;
  DWORD access, share, creation;
  GetOpenFlags(mode, access, share, creation);
  // Has to come before the file is opened, because CREATE_ALWAYS empties it and the check below
  // would then see a length of 0.
  if (creation == CREATE_ALWAYS && IsOversized(terminated.c_str())) return false;

  const HANDLE handle = CreateFileW(terminated.c_str(), access, share, nullptr, creation,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  file_.reset(handle);
  if (!IsValidSize(GetFullLength())) Close();
  return file_ != nullptr;
}

bool CKWCRT_FileAccess_Win64::Open(CKW_ByteStringView path, uint32_t mode) {
  return Open(CKW_WideString::FromLocal(path.data(), path.GetLength()), mode);
}

int32_t CKWCRT_FileAccess_Win64::GetLength() { return SaturatingCast<int32_t>(GetFullLength()); }

int32_t CKWCRT_FileAccess_Win64::ReadBytes(void* buffer, int32_t size) {
  DWORD count = 0;
  // Turning away negative sizes matters, since as a DWORD they would become huge counts.
  if (!file_ || size <= 0 || !ReadFile(file_.get(), buffer, size, &count, nullptr)) return 0;
  return static_cast<int32_t>(count);
}

int32_t CKWCRT_FileAccess_Win64::WriteBytes(const void* data, int32_t size) {
  DWORD count = 0;
  if (!file_ || size <= 0 || !WriteFile(file_.get(), data, size, &count, nullptr)) return 0;
  return static_cast<int32_t>(count);
}

int64_t CKWCRT_FileAccess_Win64::GetFullLength() {
  LARGE_INTEGER size;
  return file_ && GetFileSizeEx(file_.get(), &size) ? size.QuadPart : 0;
}

int32_t CKWCRT_FileAccess_Win64::Seek(int32_t distance, DWORD origin) {
  LARGE_INTEGER position;
  if (!file_ || !SetFilePointerEx(file_.get(), {.QuadPart = distance}, &position, origin)) {
    return -1;
  }
  // The file pointer has already moved when a position beyond int32_t is reported as -1.
  return CheckedCast<int32_t>(position.QuadPart).value_or(-1);
}
