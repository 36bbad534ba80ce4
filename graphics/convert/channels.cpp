// The bitmap operations on a single colour or alpha channel.

#include <memory>
#include <optional>

#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/convert/channel_plane.h"

namespace {

using enum KW_BitmapFormatCode;

// The channel's byte in a 24- or 32-bit pixel of `format`, if such a pixel has it.
std::optional<int> ColorOffset(KW_ColorChannel channel, KW_BitmapFormatCode format) {
  switch (channel) {
    case KW_ColorChannel::kBlue:
    case KW_ColorChannel::kCyan:
      return 0;
    case KW_ColorChannel::kGreen:
    case KW_ColorChannel::kMagenta:
      return 1;
    case KW_ColorChannel::kRed:
    case KW_ColorChannel::kYellow:
      return 2;
    case KW_ColorChannel::kBlack:
      return BitsPerPixel(format) == 32 ? std::optional(3) : std::nullopt;
    case KW_ColorChannel::kAlpha:
      break;
  }
  return std::nullopt;
}

bool HasChannel(KW_BitmapFormatCode format, KW_ColorChannel channel) {
  return channel == KW_ColorChannel::kAlpha || ColorOffset(channel, format);
}

// HasChannel must hold.
template <class Image>
ChannelPlane<Image> PlaneOf(Image& image, KW_ColorChannel channel) {
  if (channel == KW_ColorChannel::kAlpha) return AlphaPlaneOf(image);
  return {image, ColorOffset(channel, image.GetFormat()).value_or(0)};
}

// The format in which a channel of an image in `format` can be read.
std::optional<KW_BitmapFormatCode> ReadableFormat(KW_BitmapFormatCode format,
                                                  KW_ColorChannel channel) {
  if (channel == KW_ColorChannel::kAlpha) {
    if (IsMaskFormat(format)) return kMask8;
    return IsAlphaFormat(format) ? std::optional(format) : std::nullopt;
  }
  if (IsMaskFormat(format)) return std::nullopt;
  if (BitsPerPixel(format) < 24) format = WithBitsPerPixel(format, IsCmykFormat(format) ? 32 : 24);
  return HasChannel(format, channel) ? std::optional(format) : std::nullopt;
}

// Converts the bitmap so that it has the channel; plain gray and palette images get `rgb_bpp` bits.
bool MakeWritable(CKW_DIBitmap& bitmap, KW_ColorChannel channel, int32_t rgb_bpp) {
  KW_BitmapFormatCode format = bitmap.GetFormat();
  if (channel == KW_ColorChannel::kAlpha) {
    format = bitmap.IsMask() ? kMask8 : bitmap.IsCmyk() ? kCmyk32Alpha : kArgb32;
  } else if (bitmap.GetBpp() < 24) {
    format = WithBitsPerPixel(format, bitmap.IsCmyk() || bitmap.HasAlpha() ? 32 : rgb_bpp);
  }
  return HasChannel(format, channel) && bitmap.ConvertInPlace(format) &&
         (!HasAlphaPlane(format) || bitmap.CreateAlphaMask());
}

bool CopyStretched(ChannelPlane<CKW_DIBitmap> dest, ChannelPlane<const CKW_DIBSource> source) {
  const int32_t width = dest.image.GetWidth();
  const int32_t height = dest.image.GetHeight();
  if (source.image.GetWidth() == width && source.image.GetHeight() == height) {
    return CopyPlane(dest, source);
  }
  const auto stretched = source.image.StretchedCopy(width, height);
  return stretched && CopyPlane(dest, {*stretched, source.offset});
}

}  // namespace

bool CKW_DIBitmap::CopyChannel(KW_ColorChannel dest_channel, const CKW_DIBSource& source,
                               KW_ColorChannel source_channel) {
  if (!buffer_ || (dest_channel != KW_ColorChannel::kAlpha && IsMask())) return false;
  const auto readable = ReadableFormat(source.GetFormat(), source_channel);
  if (!readable) return false;
  if (source_channel == KW_ColorChannel::kAlpha && !source.IsMask() && !CarriesAlpha(source)) {
    return FillChannel(dest_channel, 0xFF);
  }

  // Converting this bitmap would pull the pixels from under a source that is part of it.
  const bool is_own = &source == this || &source == alpha_mask_.get();
  std::unique_ptr<CKW_DIBitmap> copy;
  if (*readable != source.GetFormat() || is_own) {
    copy = source.ConvertedCopy(*readable);
    if (!copy) return false;
  }
  const CKW_DIBSource& readable_source = copy ? *copy : source;
  return MakeWritable(*this, dest_channel, 24) &&
         CopyStretched(PlaneOf(*this, dest_channel), PlaneOf(readable_source, source_channel));
}

bool CKW_DIBitmap::FillChannel(KW_ColorChannel channel, uint8_t value) {
  if (!buffer_ || !MakeWritable(*this, channel, 32)) return false;
  FillPlane(PlaneOf(*this, channel), value);
  return true;
}
