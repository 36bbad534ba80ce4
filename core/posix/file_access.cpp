#include "core/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/utf8.h"

namespace {

class PosixFileAccess final : public IKWCRT_FileAccess {
 public:
  ~PosixFileAccess() override { Close(); }

  bool Open(CKW_WideStringView path, uint32_t mode) override {
    return Open(KW_EncodeUtf8(path), mode);
  }

  bool Open(CKW_ByteStringView path, uint32_t mode) override {
    const CKW_ByteString terminated(path);
    if (file_ != kClosed || terminated.Find('\0') >= 0) return false;
    const bool read_only = mode & kFileReadOnly;
    file_ = open(terminated.c_str(), O_CLOEXEC | (read_only ? O_RDONLY : O_RDWR | O_CREAT), 0666);

    struct stat status;
    const bool usable =
        fstat(file_, &status) == 0 && !S_ISDIR(status.st_mode) && IsValidSize(status.st_size);
    const bool truncate = !read_only && (mode & kFileTruncate);
    if (!usable || (truncate && status.st_size > 0 && !SetLength(0))) Close();
    return file_ != kClosed;
  }

  void Close() override {
    if (file_ != kClosed) close(std::exchange(file_, kClosed));
  }

  int32_t GetLength() override {
    struct stat status;
    return fstat(file_, &status) == 0 ? SaturatingCast<int32_t>(status.st_size) : 0;
  }

  int32_t GetPointer() override { return Seek(0, SEEK_CUR); }
  int32_t SetPointer(int32_t position) override { return Seek(position, SEEK_SET); }

  int32_t ReadBytes(void* buffer, int32_t size) override {
    return size > 0 ? CountOrZero(read(file_, buffer, size)) : 0;
  }

  int32_t WriteBytes(const void* data, int32_t size) override {
    return size > 0 ? CountOrZero(write(file_, data, size)) : 0;
  }

  bool Flush() override { return fsync(file_) == 0; }

  bool SetLength(int32_t size) override {
    return SetPointer(size) >= 0 && ftruncate(file_, size) == 0;
  }

 private:
  // Every system call fails on this descriptor, which gives the results of a closed file.
  static constexpr int kClosed = -1;

  static int32_t CountOrZero(ssize_t result) {
    return static_cast<int32_t>(std::max<ssize_t>(result, 0));
  }

  int32_t Seek(int32_t distance, int origin) {
    return CheckedCast<int32_t>(lseek(file_, distance, origin)).value_or(-1);
  }

  int file_ = kClosed;
};

}  // namespace

std::unique_ptr<IKWCRT_FileAccess> NewPlatformFileAccess() {
  return std::make_unique<PosixFileAccess>();
}
