#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/handle.h"
#include "core/object.h"

struct CKW_DIBAttribute;
class CKW_DIBitmap;
class CKW_DIBSource;
class IKW_FileRead;
class IKW_FileStream;

struct KW_TiffFrameInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t components = 0;
  int32_t bits_per_component = 0;
};

class KW_TiffContext;
void DestroyHandle(KW_TiffContext* context);

// Reads and writes TIFF files. A stream stays the caller's and must outlive its context.
class ICodec_TiffModule : public CKW_Object {
 public:
  using Context = codec::Handle<KW_TiffContext>;

  virtual ~ICodec_TiffModule() = default;

  virtual Context CreateDecoder(IKW_FileRead& stream) = 0;
  virtual int32_t GetFrameCount(KW_TiffContext& context) = 0;
  // Selects the frame that Decode reads. The attribute's Exif record, if it has one, receives the
  // tags of KW_ExifTag in place of all that it held.
  virtual std::optional<KW_TiffFrameInfo> ReadFrameInfo(KW_TiffContext& context, int32_t frame,
                                                        CKW_DIBAttribute* attribute = nullptr) = 0;
  // Fills a 32-bit bitmap of the frame's size with B, G, R and straight alpha. CMYK goes through
  // the frame's ICC profile if it has one.
  virtual bool Decode(KW_TiffContext& context, CKW_DIBitmap& bitmap) = 0;
  virtual void DestroyDecoder(Context context) = 0;

  // `attributes` is empty or has an entry, which may be null, for each page.
  virtual bool EncodeAll(IKW_FileStream& stream, std::span<const CKW_DIBSource* const> pages,
                         std::span<const CKW_DIBAttribute* const> attributes = {}) = 0;
  // Pages are added after those that the stream already holds.
  virtual Context CreateEncoder(IKW_FileStream& stream, int32_t page_count) = 0;
  // Takes every format but masks; a separate alpha plane is not written. An attribute with an
  // unknown resolution takes the one in its Exif record, or else 72 dots per inch.
  virtual bool EncodeFrame(KW_TiffContext& context, const CKW_DIBSource& page,
                           const CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual void DestroyEncoder(Context context) = 0;
};

std::unique_ptr<ICodec_TiffModule> NewTiffModule();
