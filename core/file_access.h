#pragma once

#include <cstdint>
#include <memory>

#include "core/object.h"
#include "core/string_view.h"

// How a file is opened. Others may read and write it meanwhile.
inline constexpr uint32_t kFileOpenOrCreate = 0;
inline constexpr uint32_t kFileReadOnly = 1;
inline constexpr uint32_t kFileTruncate = 2;

// One open file of the platform. While it is closed, and on failure, counts and lengths are 0 and
// positions -1.
class IKWCRT_FileAccess : public CKW_Object {
 public:
  virtual ~IKWCRT_FileAccess() = default;

  // False when already open, and for a file longer than kMaxSize, which is left as it is.
  virtual bool Open(CKW_WideStringView path, uint32_t mode) = 0;
  virtual bool Open(CKW_ByteStringView path, uint32_t mode) = 0;
  virtual void Close() = 0;
  virtual int32_t GetLength() = 0;
  virtual int32_t GetPointer() = 0;
  virtual int32_t SetPointer(int32_t position) = 0;
  virtual int32_t ReadBytes(void* buffer, int32_t size) = 0;
  virtual int32_t WriteBytes(const void* data, int32_t size) = 0;
  virtual int32_t ReadBytesAt(void* buffer, int32_t size, int32_t position) {
    return position < GetLength() && SetPointer(position) >= 0 ? ReadBytes(buffer, size) : 0;
  }
  virtual int32_t WriteBytesAt(const void* data, int32_t size, int32_t position) {
    return SetPointer(position) >= 0 ? WriteBytes(data, size) : 0;
  }
  virtual bool Flush() = 0;
  virtual bool SetLength(int32_t size) = 0;
};

// A closed file; null when memory runs out.
std::unique_ptr<IKWCRT_FileAccess> NewPlatformFileAccess();
