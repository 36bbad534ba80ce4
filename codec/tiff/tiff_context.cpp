/*
 * Connects libtiff to the program's streams and supplies the system functions that libtiff calls.
 * Open passes the context as libtiff's client handle, and the static callbacks turn it back into
 * the object. Read, Write and Seek share offset_, which a failed transfer leaves unmoved.
 */
#include "codec/tiff/tiff_context.h"

#include <cstdio>
#include <cstring>

#include "core/checked_math.h"
#include "core/memory.h"

namespace {

constexpr toff_t kSeekFailed = static_cast<toff_t>(-1);

KW_TiffContext& ContextOf(thandle_t handle) { return *static_cast<KW_TiffContext*>(handle); }

}  // namespace

void DestroyHandle(KW_TiffContext* context) { delete context; }

ICodec_TiffModule::Context KW_TiffContext::Open(IKW_FileRead& input, IKW_FileWrite* output,
                                                int32_t page_count) {
  ICodec_TiffModule::Context context(new KW_TiffContext(input, output, page_count));
  if (!context) return nullptr;
  // The stream belongs to the caller, so closing the TIFF leaves it open.
  const auto close = [](thandle_t) { return 0; };
  // Mode "a" keeps the pages already there and adds new ones. libtiff calls Read and Seek during
  // this call, so the context must already be complete.
  context->tiff_.reset(TIFFClientOpen("Tiff Image", output ? "a" : "r", context.get(), Read, Write,
                                      Seek, close, Size, /*map=*/nullptr, /*unmap=*/nullptr));
  if (!context->tiff_) return nullptr;
  return context;
}

tmsize_t KW_TiffContext::Read(thandle_t handle, void* buffer, tmsize_t size) {
  KW_TiffContext& self = ContextOf(handle);
  if (!CheckedSum(self.offset_, size) ||
      !self.input_.ReadAt(buffer, static_cast<int32_t>(self.offset_), static_cast<int32_t>(size))) {
    return 0;
  }
  self.offset_ += size;
  return size;
}

tmsize_t KW_TiffContext::Write(thandle_t handle, void* data, tmsize_t size) {
  KW_TiffContext& self = ContextOf(handle);
  // A context opened for reading has no output, so a write reports 0 bytes.
  if (!self.output_ || !CheckedSum(self.offset_, size) ||
      !self.output_->WriteAt(data, static_cast<int32_t>(self.offset_),
                             static_cast<int32_t>(size))) {
    return 0;
  }
  self.offset_ += size;
  return size;
}

toff_t KW_TiffContext::Seek(thandle_t handle, toff_t offset, int whence) {
  toff_t& position = ContextOf(handle).offset_;
  switch (whence) {
    case SEEK_SET:
      return position = offset;
    case SEEK_CUR:
      // toff_t is unsigned, so a backward move arrives as a huge value and wraps to the right
      // place: 100 plus 2^64 - 10 gives 90.
      return position += offset;
    case SEEK_END:
      return offset > Size(handle) ? kSeekFailed : position = Size(handle) - offset;
    default:
      return kSeekFailed;
  }
}

// When writing, input and output are the same stream, so this length includes what Write has
// added.
toff_t KW_TiffContext::Size(thandle_t handle) { return ContextOf(handle).input_.GetLength(); }

// libtiff's system-dependent module. Since all that the library needs of it is defined here, the
// linker leaves out the library's own, which calls malloc and prints messages. With it go TIFFOpen
// and TIFFFdOpen. These share a file with the context so that every user of the library links them.
extern "C" {

// libtiff skips a null handler, so its warnings and errors are dropped.
TIFFErrorHandler _TIFFwarningHandler = nullptr;
TIFFErrorHandler _TIFFerrorHandler = nullptr;

void* _TIFFmalloc(tmsize_t size) { return KW_Alloc(size, 1); }

void* _TIFFcalloc(tmsize_t count, tmsize_t unit) {
  void* block = KW_Alloc(count, unit);
  return block ? std::memset(block, 0, count * unit) : nullptr;
}

// libtiff passes blocks freely among these functions, so all of them must use the same allocator.
void* _TIFFrealloc(void* block, tmsize_t size) { return KW_Realloc(block, size, 1); }
void _TIFFfree(void* block) { KW_Free(block); }

void _TIFFmemset(void* dest, int value, tmsize_t size) {
  // tmsize_t is signed. A size of -1 would otherwise reach memset as the largest size_t.
  if (size > 0) std::memset(dest, value, size);
}

void _TIFFmemcpy(void* dest, const void* source, tmsize_t size) { KW_MemCopy(dest, source, size); }

int _TIFFmemcmp(const void* first, const void* second, tmsize_t size) {
  const int order = std::memcmp(first, second, size);
  return (order > 0) - (order < 0);
}

}  // extern "C"
