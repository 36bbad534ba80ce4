#pragma once

#include <tiffio.h>

#include <cstdint>
#include <optional>

#include "codec/icc/icc_transform.h"
#include "codec/owned.h"
#include "codec/tiff/tiff_module.h"
#include "core/stream.h"

// One open TIFF file; see ICodec_TiffModule. tiff_reader.cpp and tiff_writer.cpp have the two
// directions.
class KW_TiffContext : public CKW_Object {
 public:
  // For writing when `output` is given, which is then the same stream as `input`.
  static ICodec_TiffModule::Context Open(IKW_FileRead& input, IKW_FileWrite* output,
                                         int32_t page_count);

  int32_t CountFrames();
  std::optional<KW_TiffFrameInfo> ReadFrameInfo(int32_t frame, CKW_DIBAttribute* attribute);
  bool Decode(CKW_DIBitmap& bitmap);

  bool EncodeFrame(const CKW_DIBSource& page, const CKW_DIBAttribute* attribute);

 private:
  KW_TiffContext(IKW_FileRead& input, IKW_FileWrite* output, int32_t page_count)
      : input_(input), output_(output), page_count_(page_count) {}

  // libtiff's view of the stream.
  static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size);
  static tmsize_t Write(thandle_t handle, void* data, tmsize_t size);
  static toff_t Seek(thandle_t handle, toff_t offset, int whence);
  static toff_t Size(thandle_t handle);

  bool SetPageTags();

  IKW_FileRead& input_;
  IKW_FileWrite* const output_;
  toff_t offset_ = 0;
  const int32_t page_count_;
  int32_t pages_written_ = 0;
  // From the selected frame's CMYK profile; may be null.
  KW_OwnedIccTransform cmyk_transform_;
  // Last, since closing it may still write.
  codec::Owned<TIFF, TIFFClose> tiff_;
};
