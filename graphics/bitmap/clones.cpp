// The copies of a source that rearrange its pixels without changing them.

#include <cstring>

#include "graphics/bitmap/dib_bitmap.h"

namespace {

// A bitmap with the format and palette of `source`.
std::unique_ptr<CKW_DIBitmap> NewLike(const CKW_DIBSource& source, int32_t width, int32_t height) {
  auto bitmap = CKW_DIBitmap::New(width, height, source.GetFormat());
  // Without its palette the copy would show other colours, so a refused palette fails the whole
  // clone.
  if (!bitmap || !bitmap->SetPalette(source.GetPalette())) return nullptr;
  return bitmap;
}

// A new bitmap of that size, filled by copy(from, to) once for the pixels and once for the plane.
template <class Copy>
std::unique_ptr<CKW_DIBitmap> CloneWith(const CKW_DIBSource& source, int32_t width, int32_t height,
                                        Copy copy) {
  auto clone = NewLike(source, width, height);
  // The copy runs once for the pixels and again for the 8-bit plane, so it must take the depth
  // from its arguments and not from the outer source. If either run fails, the half-filled clone
  // is dropped.
  if (!clone || !copy(source, *clone)) return nullptr;
  const CKW_DIBitmap* source_plane = source.GetAlphaMask();
  CKW_DIBitmap* plane = clone->GetAlphaMask();
  // If only the clone has a plane, it stays opaque, as Create made it.
  if (source_plane && plane && !copy(*source_plane, *plane)) return nullptr;
  return clone;
}

// Moves one pixel; positions count pixels, not bytes. With the depth as a template argument, the
// choice is made once for a row and not for each pixel.
template <int kBpp>
struct PixelMover {
  void operator()(uint8_t* to, int32_t to_x, const uint8_t* from, int32_t from_x) const {
    if constexpr (kBpp == 1) {
      SetBit(to, to_x, GetBit(from, from_x));
    } else {
      std::memcpy(to + to_x * (kBpp / 8), from + from_x * (kBpp / 8), kBpp / 8);
    }
  }
};

template <class Action>
void WithPixelMover(int32_t bpp, Action action) {
  switch (bpp) {
    case 1:
      return action(PixelMover<1>());
    case 8:
      return action(PixelMover<8>());
    case 24:
      return action(PixelMover<24>());
    default:
      return action(PixelMover<32>());
  }
}

// Copies `count` bits that start `shift` bits (1 to 7) into `from`.
void CopyShiftedBits(uint8_t* to, const uint8_t* from, int32_t shift, int32_t count) {
  // The first pixel is the highest bit of a byte. With a shift of 3 and 6 bits, 9 source bits span
  // 2 bytes, and the one result byte joins the low 5 bits of the first to the top 3 of the second.
  // With 5 bits the source is a single byte, and a 0 stands in for the next one, which may lie
  // beyond the row.
  const size_t source_bytes = RowBytes(shift + count, 1);
  for (size_t i = 0; i < RowBytes(count, 1); ++i) {
    const int next = i + 1 < source_bytes ? from[i + 1] : 0;
    to[i] = static_cast<uint8_t>(from[i] << shift | next >> (8 - shift));
  }
}

bool CopyRows(const CKW_DIBSource& from, CKW_DIBitmap& to, const CKW_Rect& area) {
  // At 1 bit per pixel, a left edge of 10 means byte 1, shift 2. Deeper pixels start on a whole
  // byte, so the shifted path is for single bits only and can take the width as its bit count.
  const int32_t first_bit = area.left * from.GetBpp();
  for (int32_t y = 0; y < to.GetHeight(); ++y) {
    const uint8_t* row = from.GetRowData(area.top + y);
    if (!row) return false;
    if (first_bit % 8 == 0) {
      std::memcpy(to.GetWritableRow(y), row + first_bit / 8, RowBytes(to.GetWidth(), to.GetBpp()));
    } else {
      CopyShiftedBits(to.GetWritableRow(y), row + first_bit / 8, first_bit % 8, to.GetWidth());
    }
  }
  return true;
}

void MirrorRow(uint8_t* to, const uint8_t* from, int32_t width, int32_t bpp) {
  // Bits are set one by one in an uninitialised row, so the spare bits after the last pixel would
  // otherwise be arbitrary.
  if (bpp == 1) std::memset(to, 0, DefaultPitch(width, bpp));
  WithPixelMover(bpp, [=](auto move) {
    for (int32_t x = 0; x < width; ++x) move(to, width - 1 - x, from, x);
  });
}

bool FlipRows(const CKW_DIBSource& from, CKW_DIBitmap& to, bool mirror, bool flip) {
  for (int32_t y = 0; y < to.GetHeight(); ++y) {
    const uint8_t* row = from.GetRowData(y);
    if (!row) return false;
    // Source rows are read top-down here as well; only the target row changes. With 4 rows and a
    // flip, row 0 lands on row 3.
    uint8_t* dest = to.GetWritableRow(flip ? to.GetHeight() - 1 - y : y);
    if (mirror) {
      MirrorRow(dest, row, to.GetWidth(), to.GetBpp());
    } else {
      std::memcpy(dest, row, RowBytes(to.GetWidth(), to.GetBpp()));
    }
  }
  return true;
}

bool TransposeRows(const CKW_DIBSource& from, CKW_DIBitmap& to, const CKW_Rect& area,
                   bool mirror_horizontally, bool mirror_vertically) {
  if (to.GetBpp() == 1) {
    std::memset(to.GetPixelBuffer(), 0xFF, static_cast<size_t>(to.GetPitch()) * to.GetHeight());
  }
  // Each source row becomes a column of the result, and the area is in coordinates of the result.
  // With 10 source rows, mirrored, and an area from 2 to 5, rows 5, 6 and 7 fill columns 2, 1 and
  // 0.
  const int32_t first_line = mirror_horizontally ? from.GetHeight() - area.right : area.left;
  // Mirrored, a source 8 pixels wide with an area top of 1 is read from column 6 towards the left.
  const int32_t first_column = mirror_vertically ? from.GetWidth() - 1 - area.top : area.top;
  const int32_t column_step = mirror_vertically ? -1 : 1;
  // Source rows are read top-down, the cheap order for a source that decodes them.
  for (int32_t i = 0; i < to.GetWidth(); ++i) {
    const uint8_t* row = from.GetRowData(first_line + i);
    if (!row) return false;
    const int32_t x = mirror_horizontally ? to.GetWidth() - 1 - i : i;
    WithPixelMover(to.GetBpp(), [&](auto move) {
      for (int32_t y = 0; y < to.GetHeight(); ++y) {
        move(to.GetWritableRow(y), x, row, first_column + y * column_step);
      }
    });
  }
  return true;
}

}  // namespace

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::Clone(const CKW_Rect* clip) const {
  // An empty area ends in null, because Create refuses a width or height of 0.
  const CKW_Rect area = ClippedBounds(width_, height_, clip);
  return CloneWith(*this, area.Width(), area.Height(),
                   [&](const auto& from, auto& to) { return CopyRows(from, to, area); });
}

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::FlipClone(bool mirror_horizontally,
                                                       bool flip_vertically) const {
  return CloneWith(*this, width_, height_, [&](const auto& from, auto& to) {
    return FlipRows(from, to, mirror_horizontally, flip_vertically);
  });
}

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::TransposedClone(bool mirror_horizontally,
                                                             bool mirror_vertically,
                                                             const CKW_Rect* clip) const {
  // Height and width change places because the clip applies to the transposed image.
  const CKW_Rect area = ClippedBounds(height_, width_, clip);
  return CloneWith(*this, area.Width(), area.Height(), [&](const auto& from, auto& to) {
    return TransposeRows(from, to, area, mirror_horizontally, mirror_vertically);
  });
}

std::unique_ptr<CKW_DIBitmap> CKW_DIBSource::ExtractAlphaMask(const CKW_Rect* clip) const {
  // Reads the alpha stored inside the pixels; a separate alpha plane plays no part.
  if (GetBpp() != 32) return nullptr;
  const CKW_Rect area = ClippedBounds(width_, height_, clip);
  auto mask = CKW_DIBitmap::New(area.Width(), area.Height(), KW_BitmapFormatCode::kMask8);
  if (!mask) return nullptr;
  for (int32_t y = 0; y < area.Height(); ++y) {
    const uint8_t* row = GetRowData(area.top + y);
    if (!row) return nullptr;
    // The mask starts at the area's corner, so this pointer starts at column 0 while x starts at
    // area.left.
    uint8_t* alpha = mask->GetWritableRow(y);
    for (int32_t x = area.left; x < area.right; ++x)
      *alpha++ = row[x * kArgbBytes + kArgbAlphaOffset];
  }
  return mask;
}
