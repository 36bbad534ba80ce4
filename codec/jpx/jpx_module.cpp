/*
 * Opens JPEG 2000 data, reports its facts and decodes it to interleaved bytes. CreateDecoder reads
 * the headers and stores the result; Decode checks its arguments against these facts, reads the
 * header again with a new Reader and hands the decoded image to WritePixels. A decode does not
 * change the decoder object, so one object can serve several in turn.
 */
#include "codec/jpx/jpx_module.h"

#include <algorithm>
#include <optional>

#include "codec/dib_attribute.h"
#include "codec/jpx/jp2_header.h"
#include "codec/jpx/jpx_pixels.h"
#include "codec/jpx/jpx_reader.h"
#include "core/checked_math.h"

using codec::jpx::Jp2Header;
using codec::jpx::Reader;

// OpenJPEG decodes only once, so this keeps the facts and each Decode opens the data anew.
class KW_JpxDecoder : public CKW_Object {
 public:
  std::span<const uint8_t> data;
  // Nothing for a raw codestream.
  std::optional<Jp2Header> jp2;
  KW_JpxImageInfo info;
};

namespace {

class CCodec_JpxModule final : public ICodec_JpxModule {
 public:
  Decoder CreateDecoder(std::span<const uint8_t> data) override {
    if (!codec::jpx::HasRoomForItsTiles(data)) return nullptr;
    Reader reader(data);
    // Without the channel boxes, numcomps is the codestream's own count and not the one after the
    // palette.
    const opj_image_t* image = reader.ReadHeader(/*apply_channel_boxes=*/false);
    if (!image || !IsValidSize(image->x1) || !IsValidSize(image->y1)) return nullptr;

    Decoder decoder(new KW_JpxDecoder);
    if (!decoder) return nullptr;
    decoder->data = data;
    decoder->info = {static_cast<int32_t>(image->x1 - image->x0),
                     static_cast<int32_t>(image->y1 - image->y0),
                     static_cast<int32_t>(image->numcomps)};
    if (codec::jpx::IsJp2(data)) {
      decoder->jp2 = codec::jpx::ReadJp2Header(data, decoder->info.codestream_components);
      decoder->info.color_channels = decoder->jp2->colors;
    }
    return decoder;
  }

  KW_JpxImageInfo ReadImageInfo(const KW_JpxDecoder& decoder,
                                CKW_DIBAttribute* attribute) override {
    // A raw codestream has no boxes and reports the default ratio of 1.
    if (attribute) attribute->aspect_ratio = decoder.jp2.value_or(Jp2Header{}).aspect_ratio;
    return decoder.info;
  }

  bool Decode(const KW_JpxDecoder& decoder, std::span<uint8_t> dest, int32_t pitch,
              bool translate_color, std::span<const uint8_t> offsets) override {
    const KW_JpxImageInfo& info = decoder.info;
    // For a raw codestream color_channels is 0, so asking it for translated colour fails below.
    // That is why `jp2` can be dereferenced further down.
    const size_t channels = translate_color ? info.color_channels : info.codestream_components;
    const std::optional<int32_t> row_bytes = CheckedProduct<int32_t>(info.width, channels);
    const std::optional<size_t> size = CheckedProduct(pitch, info.height);
    // 100 pixels of 3 channels need a pitch of 300 or more; a pitch of 304 and 50 rows need 15200
    // bytes.
    if (channels == 0 || !row_bytes || pitch < *row_bytes || !size || dest.size() < *size ||
        offsets.size() < channels) {
      return false;
    }
    offsets = offsets.first(channels);
    // Each offset must lie within the pixel, or writes would reach the next pixel or pass the
    // buffer's end.
    if (*std::max_element(offsets.begin(), offsets.end()) >= channels) return false;

    Reader reader(decoder.data);
    const opj_image_t* image = reader.ReadHeader(translate_color) ? reader.Decode() : nullptr;
    const Jp2Header* colors = translate_color ? &*decoder.jp2 : nullptr;
    if (image && codec::jpx::WritePixels(*image, colors,
                                         {dest.data(), pitch, info.width, info.height, offsets})) {
      return true;
    }
    // Covers the padding at the end of the rows as well, since the size is pitch times height.
    std::fill_n(dest.begin(), *size, UINT8_MAX);
    return false;
  }

  void DestroyDecoder(Decoder) override {}
};

}  // namespace

void DestroyHandle(KW_JpxDecoder* decoder) { delete decoder; }

std::unique_ptr<ICodec_JpxModule> NewJpxModule() { return std::make_unique<CCodec_JpxModule>(); }
