#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/handle.h"
#include "core/object.h"

struct CKW_DIBAttribute;

struct KW_JpxImageInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t codestream_components = 0;
  // What colour translation yields: 1 (gray), 3 (sRGB) or 4 (CMYK) as a rule; 0 for a raw
  // codestream.
  int32_t color_channels = 0;
};

class KW_JpxDecoder;
void DestroyHandle(KW_JpxDecoder* decoder);

// Decodes JPEG 2000 in memory, JP2 files and raw codestreams, to interleaved bytes.
class ICodec_JpxModule : public CKW_Object {
 public:
  using Decoder = codec::Handle<KW_JpxDecoder>;

  virtual ~ICodec_JpxModule() = default;

  // `data` must outlive the decoder.
  virtual Decoder CreateDecoder(std::span<const uint8_t> data) = 0;
  // `attribute` receives the display aspect ratio: the width of a pixel over its height.
  virtual KW_JpxImageInfo ReadImageInfo(const KW_JpxDecoder& decoder,
                                        CKW_DIBAttribute* attribute = nullptr) = 0;
  // The channels are the codestream's components or, with `translate_color` (JP2 only), the colours
  // after palette and conversion, without alpha. A pixel has one byte for each, channel i at
  // offsets[i]. False, with nothing written, when the arguments do not fit the image; false, with
  // every row filled with 0xFF, when the data cannot be decoded.
  virtual bool Decode(const KW_JpxDecoder& decoder, std::span<uint8_t> dest, int32_t pitch,
                      bool translate_color, std::span<const uint8_t> offsets) = 0;
  virtual void DestroyDecoder(Decoder decoder) = 0;
};

std::unique_ptr<ICodec_JpxModule> NewJpxModule();
