#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/handle.h"
#include "codec/jpeg/jpeg_types.h"
#include "codec/scanline_decoder.h"
#include "core/object.h"
#include "core/owned_memory.h"

struct CKW_DIBAttribute;
class CKW_DIBSource;
class IKW_JpegBackend;

class KW_JpegProgressiveContext;
void DestroyHandle(KW_JpegProgressiveContext* context);

// Decodes and encodes JPEG. Decoded colour is R, G, B; CMYK is as the file has it, which by custom
// is inverted. An attribute record receives or supplies density, Exif data, author and time.
class ICodec_JpegModule : public CKW_Object {
 public:
  using Context = codec::Handle<KW_JpegProgressiveContext>;

  virtual ~ICodec_JpegModule() = default;

  // Hands all later work to `backend`, which stays the caller's; null takes it back.
  virtual void SetBackend(IKW_JpegBackend* backend) = 0;

  // Null unless the image has at least `width` columns and `components` components. Without
  // `color_transform`, three components stay in the file's colour space unless it has an Adobe
  // marker. Rows are padded to 32 bits and can be scaled by 1/2, 1/4 or 1/8. `source` must outlive
  // the decoder.
  virtual std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(std::span<const uint8_t> source,
                                                                int32_t width, int32_t height,
                                                                int32_t components,
                                                                bool color_transform) = 0;
  // `icc_profile` comes back empty when the file has no complete one.
  virtual std::optional<KW_JpegImageInfo> ReadImageInfo(std::span<const uint8_t> source,
                                                        KW_Buffer<uint8_t>* icc_profile = nullptr,
                                                        CKW_DIBAttribute* attribute = nullptr) = 0;
  // Takes any source of 8 or more bits a pixel that has no palette.
  virtual std::optional<KW_Buffer<uint8_t>> Encode(const CKW_DIBSource& source,
                                                   int32_t quality = kDefaultJpegQuality,
                                                   std::span<const uint8_t> icc_profile = {},
                                                   const CKW_DIBAttribute* attribute = nullptr) = 0;

  // Decoding of data that arrives in pieces. When a step lacks data, give the remaining input
  // again, followed by new bytes, and repeat the step. A piece must stay valid until the next is
  // given.
  virtual Context StartProgressive() = 0;
  virtual void FinishProgressive(Context context) = 0;
  virtual void InputProgressive(KW_JpegProgressiveContext& context,
                                std::span<const uint8_t> data) = 0;
  virtual KW_JpegHeaderStatus ParseHeader(KW_JpegProgressiveContext& context,
                                          KW_JpegImageInfo& info,
                                          CKW_DIBAttribute* attribute = nullptr) = 0;
  // Both are false when they lack data and when they fail. `down_scale` is 1, 2, 4 or 8.
  virtual bool BeginRows(KW_JpegProgressiveContext& context, int32_t down_scale) = 0;
  virtual bool ReadNextRow(KW_JpegProgressiveContext& context, std::span<uint8_t> row) = 0;
  virtual std::span<const uint8_t> GetRemainingInput(KW_JpegProgressiveContext& context) = 0;
};

std::unique_ptr<ICodec_JpegModule> NewJpegModule();
