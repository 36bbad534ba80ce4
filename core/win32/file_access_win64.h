/*
 * Declares file access that owns a single Win32 handle and closes it on destruction, with position
 * changes going through one Seek.
 */
#pragma once

#include <windows.h>

#include "core/file_access.h"

// Translates a file mode into the arguments of CreateFile.
void GetOpenFlags(uint32_t mode, DWORD& access, DWORD& share, DWORD& creation);

// File access through a Win32 handle, on 32-bit and 64-bit Windows.
class CKWCRT_FileAccess_Win64 final : public IKWCRT_FileAccess {
 public:
  bool Open(CKW_WideStringView path, uint32_t mode) override;
  bool Open(CKW_ByteStringView path, uint32_t mode) override;
  void Close() override { file_.reset(); }
  int32_t GetLength() override;
  int32_t GetPointer() override { return Seek(0, FILE_CURRENT); }
  int32_t SetPointer(int32_t position) override { return Seek(position, FILE_BEGIN); }
  int32_t ReadBytes(void* buffer, int32_t size) override;
  int32_t WriteBytes(const void* data, int32_t size) override;
  bool Flush() override { return file_ && FlushFileBuffers(file_.get()); }
  // The file ends where its pointer stands, so the pointer moves first and stays at the new end.
  // Without an open file the seek already fails.
  bool SetLength(int32_t size) override {
    return SetPointer(size) >= 0 && SetEndOfFile(file_.get());
  }

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };

  int64_t GetFullLength();
  int32_t Seek(int32_t distance, DWORD origin);

  // Null means closed. Open must not store INVALID_HANDLE_VALUE, which would pass for an open
  // file.
  std::unique_ptr<void, HandleCloser> file_;
};
