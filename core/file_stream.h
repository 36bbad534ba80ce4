#pragma once

#include <cstdint>
#include <memory>

#include "core/file_access.h"
#include "core/stream.h"

// All return null when the file cannot be opened. Byte paths are in the system's ANSI code page.
KW_StreamPtr<IKW_FileStream> OpenFileStream(CKW_ByteStringView path, uint32_t mode);
KW_StreamPtr<IKW_FileStream> OpenFileStream(CKW_WideStringView path, uint32_t mode);
KW_StreamPtr<IKW_FileRead> OpenFileForReading(CKW_ByteStringView path);
KW_StreamPtr<IKW_FileRead> OpenFileForReading(CKW_WideStringView path);
// Create the file or truncate it.
KW_StreamPtr<IKW_FileWrite> OpenFileForWriting(CKW_ByteStringView path);
KW_StreamPtr<IKW_FileWrite> OpenFileForWriting(CKW_WideStringView path);

// A stream over an open file.
class CKW_CRTFileStream final : public IKW_FileStream, public CKW_Object {
 public:
  explicit CKW_CRTFileStream(std::unique_ptr<IKWCRT_FileAccess> file) : file_(std::move(file)) {}

  IKW_FileStream* AddRef() override;
  void Release() override;
  bool IsAtEnd() override { return GetReadPosition() >= GetLength(); }
  int32_t GetReadPosition() override { return file_->GetPointer(); }
  int32_t GetLength() override { return file_->GetLength(); }
  int32_t ReadNext(void* buffer, int32_t size) override { return file_->ReadBytes(buffer, size); }
  bool ReadAt(void* buffer, int32_t offset, int32_t size) override;
  bool WriteAt(const void* data, int32_t offset, int32_t size) override;
  bool Flush() override { return file_->Flush(); }

 private:
  ~CKW_CRTFileStream() = default;

  std::unique_ptr<IKWCRT_FileAccess> file_;
  int32_t references_ = 1;
};
