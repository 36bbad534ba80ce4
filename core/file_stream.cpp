/*
 * Opens files as reference-counted streams that pass reads and writes on to a platform file. The
 * opening functions all end in the Open template and differ only in path type and mode.
 */
#include "core/file_stream.h"

namespace {

KW_StreamPtr<IKW_FileStream> Open(auto path, uint32_t mode) {
  std::unique_ptr<IKWCRT_FileAccess> file = NewPlatformFileAccess();
  if (!file) return nullptr;
  // Made before the file is opened, so that a lack of memory cannot truncate it in vain.
  IKWCRT_FileAccess& access = *file;
  // The file object stays where it is when its ownership moves, so access remains valid.
  KW_StreamPtr<IKW_FileStream> stream(new CKW_CRTFileStream(std::move(file)));
  if (!stream || !access.Open(path, mode)) return nullptr;
  return stream;
}

}  // namespace

KW_StreamPtr<IKW_FileStream> OpenFileStream(CKW_ByteStringView path, uint32_t mode) {
  return Open(path, mode);
}

KW_StreamPtr<IKW_FileStream> OpenFileStream(CKW_WideStringView path, uint32_t mode) {
  return Open(path, mode);
}

KW_StreamPtr<IKW_FileRead> OpenFileForReading(CKW_ByteStringView path) {
  return OpenFileStream(path, kFileReadOnly);
}

KW_StreamPtr<IKW_FileRead> OpenFileForReading(CKW_WideStringView path) {
  return OpenFileStream(path, kFileReadOnly);
}

KW_StreamPtr<IKW_FileWrite> OpenFileForWriting(CKW_ByteStringView path) {
  return OpenFileStream(path, kFileTruncate);
}

KW_StreamPtr<IKW_FileWrite> OpenFileForWriting(CKW_WideStringView path) {
  return OpenFileStream(path, kFileTruncate);
}

IKW_FileStream* CKW_CRTFileStream::AddRef() {
  ++references_;
  return this;
}

void CKW_CRTFileStream::Release() {
  // The count starts at 1 for the creator; the last release destroys the stream together with the
  // file object it owns.
  if (--references_ == 0) delete this;
}

bool CKW_CRTFileStream::ReadAt(void* buffer, int32_t offset, int32_t size) {
  // Succeeds only for the whole size: an empty read or a short one returns false.
  return size > 0 && RangeFits(offset, size, GetLength()) &&
         file_->ReadBytesAt(buffer, size, offset) == size;
}

bool CKW_CRTFileStream::WriteAt(const void* data, int32_t offset, int32_t size) {
  // The limit is kMaxSize and not the current length, so a write may extend the file.
  return size > 0 && RangeFits(offset, size, kMaxSize) &&
         file_->WriteBytesAt(data, size, offset) == size;
}
