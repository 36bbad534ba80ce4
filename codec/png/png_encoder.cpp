/*
 * Writes a bitmap to a stream as PNG through libpng. EncodePng turns away unsupported formats and
 * heights before it opens the session, then does the rest in one Session::Run, where an error from
 * libpng, the bitmap or the stream ends the work. The header and attributes must be set before
 * png_write_info writes them, and the rows follow. A failure does not take back the bytes already
 * appended to the stream.
 */
#include "codec/png/png_encoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "codec/png/png_session.h"
#include "core/stream.h"
#include "graphics/bitmap/dib_source.h"

using codec::png::Session;

namespace {

constexpr int32_t kMostRows = 0x3FFFFFFF;

IKW_FileWrite& StreamOf(png_structp png) {
  return *static_cast<IKW_FileWrite*>(png_get_io_ptr(png));
}

void WriteBytes(png_structp png, png_bytep data, size_t count) {
  if (count > 0 && !StreamOf(png).Append(data, static_cast<int32_t>(count))) {
    png_error(png, "Write Error, Not Enough Buffer");
  }
}

void Flush(png_structp png) {
  if (!StreamOf(png).Flush()) png_error(png, "Flush Error");
}

std::optional<int> ColorTypeOf(const CKW_DIBSource& source) {
  using enum KW_BitmapFormatCode;
  switch (source.GetFormat()) {
    case kIndexed1:
    case kIndexed8:
      return source.HasPalette() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY;
    case kMask1:
    case kMask8:
      return PNG_COLOR_TYPE_GRAY;
    case kRgb24:
    case kRgb32:
      return PNG_COLOR_TYPE_RGB;
    case kArgb32:
      return PNG_COLOR_TYPE_RGB_ALPHA;
    default:
      return std::nullopt;
  }
}

// The functions from here on run inside Session::Run.

void SetHeader(const Session& session, const CKW_DIBSource& source, int color_type,
               bool interlace) {
  // PNG counts bits per sample, not per pixel: 1 stays 1, while 24 and 32 become 8.
  const int bit_depth = std::min(source.GetBpp(), 8);
  // Replaces libpng's lower default limits with the largest size PNG allows. It has to come before
  // png_set_IHDR, which checks the size against them.
  png_set_user_limits(session.png(), PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(session.png(), session.info(), source.GetWidth(), source.GetHeight(), bit_depth,
               color_type, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);

  // White in the image's own depth: 1 for 1 bit, 255 for 8 bits. The decoder's UpdateInfo uses
  // this bKGD chunk when its caller has set no background.
  const auto white_gray = static_cast<png_uint_16>((1 << bit_depth) - 1);
  const png_color_16 white = {.red = 255, .green = 255, .blue = 255, .gray = white_gray};
  png_set_bKGD(session.png(), session.info(), &white);

  if (color_type != PNG_COLOR_TYPE_PALETTE) return;
  const std::span<const uint32_t> colors = source.GetPalette();
  std::array<png_color, PNG_MAX_PALETTE_LENGTH> palette;
  // PLTE has no place for alpha, so the alpha of the palette's entries is dropped.
  std::transform(colors.begin(), colors.end(), palette.begin(), [](KW_ArgbColor color) {
    return png_color{RedOf(color), GreenOf(color), BlueOf(color)};
  });
  png_set_PLTE(session.png(), session.info(), palette.data(), static_cast<int>(colors.size()));
}

void AddText(const Session& session, const char* keyword, const char* value) {
  const png_text text = {.compression = PNG_TEXT_COMPRESSION_NONE,
                         .key = const_cast<char*>(keyword),
                         .text = const_cast<char*>(value)};
  // libpng copies both strings here, so `value` may come from a temporary.
  png_set_text(session.png(), session.info(), &text, 1);
}

void SetAttributes(const Session& session, const CKW_DIBAttribute& attribute) {
  // Any other unit is written as unknown, which leaves the two numbers as a ratio only.
  const bool metric = attribute.resolution_unit == KW_ResolutionUnit::kPerMetre;
  // libpng takes unsigned numbers, so -1 would turn into 4294967295 without the lower bound.
  png_set_pHYs(session.png(), session.info(), std::max(attribute.x_resolution, 0),
               std::max(attribute.y_resolution, 0),
               metric ? PNG_RESOLUTION_METER : PNG_RESOLUTION_UNKNOWN);
  AddText(session, codec::png::kTimeKeyword, attribute.GetTimeText().data());
  AddText(session, codec::png::kAuthorKeyword, attribute.author.c_str());
}

void WriteRows(png_structp png, const CKW_DIBSource& source) {
  // When writing, this makes libpng leave out the fourth byte of each pixel. libpng needs the
  // colour type for it, so it comes after png_write_info.
  if (source.GetFormat() == KW_BitmapFormatCode::kRgb32) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
  // There are 7 passes with interlacing and 1 without. Each is given all the rows, and libpng
  // picks the pixels that belong to it.
  for (int passes = png_set_interlace_handling(png); passes > 0; --passes) {
    for (int32_t y = 0; y < source.GetHeight(); ++y) {
      const uint8_t* row = source.GetRowData(y);
      if (!row) png_error(png, "Read Error");
      png_write_row(png, row);
    }
  }
}

}  // namespace

bool EncodePng(const CKW_DIBSource& source, IKW_FileWrite& stream, bool interlace,
               const CKW_DIBAttribute* attribute, codec::ErrorText& error) {
  Session session(Session::Direction::kWrite, error);
  const std::optional<int> color_type = ColorTypeOf(source);
  if (!color_type) return session.Fail("Source DIB Format Error");
  if (source.GetHeight() > kMostRows) return session.Fail("Image Too Large");
  return session.Open() && session.Run([&] {
    png_set_write_fn(session.png(), &stream, WriteBytes, Flush);
    SetHeader(session, source, *color_type, interlace);
    if (attribute) SetAttributes(session, *attribute);
    png_write_info(session.png(), session.info());
    WriteRows(session.png(), source);
    png_write_end(session.png(), session.info());
  });
}
