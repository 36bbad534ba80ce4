/*
 * Converts an area of an image into rows supplied by the caller. The entry point checks the
 * formats and the area, then bundles source, area and destination into a job and sends it down one
 * of two paths. Direct targets get colours, through a lookup table or row by row; indexed targets
 * get indexes and usually a palette. All paths read through ForEachRow, so a missing source row
 * stops any of them with false, after earlier rows have been written.
 */
#include "graphics/convert/convert_pixels.h"

#include <algorithm>
#include <cstddef>

#include "core/checked_math.h"
#include "graphics/bitmap/dib_bitmap.h"

namespace {

// An area of a source, and the rows that receive it.
struct Conversion {
  // The reference does not keep the source alive; it must outlast the job.
  const CKW_DIBSource& source;
  CKW_Rect area;
  // Points at the first pixel to write, while source rows begin at the image's left edge.
  // Callbacks therefore add area.left when reading but not when writing.
  uint8_t* dest;
  int32_t dest_pitch;

  // Calls convert(dest row, whole source row); false when a source row cannot be had.
  template <class Convert>
  bool ForEachRow(Convert convert) const {
    for (int32_t y = 0; y < area.Height(); ++y) {
      const uint8_t* row = source.GetRowData(area.top + y);
      if (!row) return false;
      // The row offset is widened before multiplying, as y * dest_pitch could overflow 32 bits in
      // a large image.
      convert(dest + ptrdiff_t{y} * dest_pitch, row);
    }
    return true;
  }
};

bool ExpandIndexes(const Conversion& job, const ColorTable& table, int dest_step) {
  return job.ForEachRow([&](uint8_t* dest, const uint8_t* row) {
    table.Expand(dest, dest_step, row, job.area.left, job.area.Width());
  });
}

bool ConvertColors(const Conversion& job, PixelLayout to, const ColorConverter& converter) {
  const PixelLayout from = PixelLayout::Of(job.source.GetFormat());
  // The check comes first, so an impossible conversion writes no row.
  return converter.CanConvert(from.space, to.space) &&
         job.ForEachRow([&](uint8_t* dest, const uint8_t* row) {
           converter.ConvertRow(dest, to, row + job.area.left * from.step, from, job.area.Width());
         });
}

// To gray, RGB or CMYK pixels.
bool ConvertToDirect(const Conversion& job, PixelLayout to, const ColorConverter& converter) {
  const CKW_DIBSource& source = job.source;
  if (source.HasPalette()) {
    const ColorSpace from = ColorSpaceOf(source.GetFormat());
    // Converting the palette once costs at most one conversion per entry, however many pixels the
    // area has.
    return converter.CanConvert(from, to.space) &&
           ExpandIndexes(job,
                         ColorTable::FromPalette(source.GetPalette(), from, to.space, converter),
                         to.step);
  }
  if (source.GetBpp() == 1) {
    return ExpandIndexes(job, ColorTable::FromGrayRamp(1, to.space), to.step);
  }
  // Bytes without a palette are plain gray, so they get a converter without the transform, as the
  // 1-bit ramp above does.
  return ConvertColors(job, to, source.GetBpp() == 8 ? ColorConverter() : converter);
}

Palette ConvertPalette(std::span<const uint32_t> entries, ColorSpace from, ColorSpace to,
                       const ColorConverter& converter) {
  Palette palette{};
  std::ranges::transform(entries, palette.begin(), [&](uint32_t entry) {
    const uint32_t color =
        FromPixelBytes(converter.ConvertColor(entry, from, to), to == ColorSpace::kCmyk);
    // The conversion leaves the fourth byte alone, which here still holds the black of the CMYK
    // entry. Read as alpha, a black of 64 would make the colour mostly transparent, so alpha is
    // forced to full.
    return from == ColorSpace::kCmyk && to == ColorSpace::kRgb ? color | kOpaqueBlack : color;
  });
  return palette;
}

bool CopyIndexes(const Conversion& job) {
  if (job.source.GetBpp() == 8) {
    // Equal packed layouts make this a block move of each row, so indexes pass unchanged even
    // though they are labelled gray.
    return ConvertColors(job, PixelLayout::Packed(ColorSpace::kGray), ColorConverter());
  }
  return job.ForEachRow([&](uint8_t* dest, const uint8_t* row) {
    for (int32_t x = job.area.left; x < job.area.right; ++x) *dest++ = GetBit(row, x) ? 1 : 0;
  });
}

// Colours are counted over the whole source, not just the area. Pixels are matched by their RGB
// keys and only the palette goes through the converter, so the indexes hold whatever space the
// palette ends up in.
bool Quantize(const Conversion& job, ColorSpace to, const ColorConverter& converter,
              std::optional<Palette>& palette) {
  CKW_PaletteBuilder builder;
  if (!builder.Build(job.source)) return false;
  palette = ConvertPalette(builder.GetPalette(), ColorSpace::kRgb, to, converter);
  const int step = BytesPerPixel(job.source.GetFormat());
  return job.ForEachRow([&](uint8_t* dest, const uint8_t* row) {
    for (int32_t x = job.area.left; x < job.area.right; ++x) {
      *dest++ = builder.IndexOf(row + x * step);
    }
  });
}

bool QuantizeCmyk(const Conversion& job, KW_IccTransform* transform,
                  std::optional<Palette>& palette) {
  // The builder needs RGB pixels, so the area is first cut out and converted. The transform is
  // used up here, which is why Quantize gets a plain converter, and the new image starts at 0, 0,
  // which is why its area does too.
  const auto rgb = job.source.ConvertedCopy(KW_BitmapFormatCode::kRgb24, &job.area, transform);
  if (!rgb) return false;
  const CKW_Rect whole{0, 0, rgb->GetWidth(), rgb->GetHeight()};
  return Quantize({*rgb, whole, job.dest, job.dest_pitch}, ColorSpace::kRgb, ColorConverter(),
                  palette);
}

// To 8-bit indexes into a palette of colours in `to`.
bool ConvertToIndexed(const Conversion& job, ColorSpace to, KW_IccTransform* transform,
                      std::optional<Palette>& palette) {
  const CKW_DIBSource& source = job.source;
  // Gray bytes are copied and the palette stays empty, which tells the caller that they are
  // levels.
  if (source.GetBpp() <= 8 && !source.HasPalette()) return source.GetBpp() == 8 && CopyIndexes(job);

  const ColorSpace from = ColorSpaceOf(source.GetFormat());
  const ColorConverter converter(transform);
  if (!converter.CanConvert(from, to)) return false;
  if (source.HasPalette()) {
    palette = ConvertPalette(source.GetPalette(), from, to, converter);
    return CopyIndexes(job);
  }
  if (from == ColorSpace::kRgb) return Quantize(job, to, converter, palette);
  return to == ColorSpace::kRgb && QuantizeCmyk(job, transform, palette);
}

}  // namespace

bool KW_ConvertPixels(KW_BitmapFormatCode target, uint8_t* dest, int32_t dest_pitch, int32_t width,
                      int32_t height, const CKW_DIBSource& source, int32_t source_left,
                      int32_t source_top, std::optional<Palette>& palette,
                      KW_IccTransform* transform) {
  // Cleared before the checks, so that a rejected call does not leave an earlier palette behind.
  palette.reset();
  if (!IsKnownFormat(target) || BitsPerPixel(target) == 1 || !IsKnownFormat(source.GetFormat()) ||
      !RangeFits(source_left, width, source.GetWidth()) ||
      !RangeFits(source_top, height, source.GetHeight())) {
    return false;
  }
  // Right and bottom are exclusive: source_left 10 and width 5 cover columns 10 to 14. The range
  // checks above keep the sums within the source's size.
  const CKW_Rect area{source_left, source_top, source_left + width, source_top + height};
  const Conversion job{source, area, dest, dest_pitch};
  if (IsIndexedFormat(target)) {
    return ConvertToIndexed(job, ColorSpaceOf(target), transform, palette);
  }
  return ConvertToDirect(job, PixelLayout::Of(target), ColorConverter(transform));
}
