// Applies a series of operations, with any geometry and any formats, to a pair of small bitmaps.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/bitmap/clip_region.h"
#include "graphics/bitmap/dib_bitmap.h"

namespace {

using Bitmap = std::unique_ptr<CKW_DIBitmap>;

constexpr int32_t kMaxSide = 40;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data, size) {}

  bool IsAtEnd() { return data_.remaining_bytes() == 0; }
  bool Flag() { return data_.ConsumeBool(); }
  uint8_t Byte() { return data_.ConsumeIntegral<uint8_t>(); }
  uint32_t Word() { return data_.ConsumeIntegral<uint32_t>(); }
  int32_t Between(int32_t low, int32_t high) { return data_.ConsumeIntegralInRange(low, high); }
  // Mostly near the bitmaps, but sometimes anywhere.
  int32_t Position() {
    // A byte below 0xE0, so 224 of the 256 values, gives -40 to 40. The rest give a number from
    // the whole 32-bit range, to try geometry that could overflow.
    return Byte() < 0xE0 ? Between(-kMaxSide, kMaxSide) : data_.ConsumeIntegral<int32_t>();
  }
  // The range goes one past each end of the enumerators, 1 to 8, so invalid channels are tried
  // too.
  KW_ColorChannel Channel() { return KW_ColorChannel{Between(0, 9)}; }
  KW_BlendType Blend() { return KW_BlendType{Between(-1, 25)}; }
  KW_BitmapFormatCode Format() {
    // Flags and depth are drawn apart, for example 2 and 24 for 0x218. Create refuses a pair that
    // makes no known format.
    const int32_t flags = Between(0, 6) << 8;
    return KW_BitmapFormatCode{flags | data_.PickValueInArray({1, 8, 24, 32})};
  }
  TransferArea Area() {
    return {Position(), Position(), Position(), Position(), Position(), Position()};
  }
  CKW_Rect SmallRect() {
    // The sums are made in 64 bits, because a corner near the int32_t limit plus 40 would
    // overflow. A size of -1 gives an inverted rectangle, 0 an empty one.
    const int64_t left = Position();
    const int64_t top = Position();
    return {static_cast<int32_t>(left), static_cast<int32_t>(top),
            SaturatingCast<int32_t>(left + Between(-1, kMaxSide)),
            SaturatingCast<int32_t>(top + Between(-1, kMaxSide))};
  }

  void Fill(CKW_DIBitmap& bitmap, KW_BitmapFormatCode format) {
    const int32_t width = Between(1, kMaxSide);
    // On failure the bitmap stays without a buffer, and later operations run on it in that state.
    if (!bitmap.Create(width, Between(1, kMaxSide), format)) return;
    // Create leaves the pixels uninitialised, so the loop writes every byte of the rows, padding
    // included. From 0 the sequence is 1, 6, 31, 156, 13, and all 256 values come up before one
    // repeats.
    uint8_t value = Byte();
    for (int32_t i = 0; i < bitmap.GetPitch() * bitmap.GetHeight(); ++i) {
      bitmap.GetPixelBuffer()[i] = value = static_cast<uint8_t>(value * 5 + 1);
    }
    if (Flag()) bitmap.SetPalette(std::vector{Word(), Word()});
  }

  Bitmap NewBitmap() {
    auto bitmap = std::make_unique<CKW_DIBitmap>();
    Fill(*bitmap, Format());
    return bitmap;
  }

 private:
  FuzzedDataProvider data_;
};

Bitmap MakeCopy(Input& input, const CKW_DIBitmap& source) {
  const CKW_Rect clip = input.SmallRect();
  const bool first = input.Flag();
  const bool second = input.Flag();
  switch (input.Between(0, 5)) {
    case 0:
      return source.Clone(&clip);
    case 1:
      return source.FlipClone(first, second);
    case 2:
      return source.TransposedClone(first, second, &clip);
    case 3:
      return source.ExtractAlphaMask(&clip);
    case 4:
      return source.ConvertedCopy(input.Format(), first ? &clip : nullptr);
    default:
      return source.StretchedCopy(input.Position(), input.Position(), input.Byte(), &clip);
  }
}

void Composite(Input& input, CKW_DIBitmap& dest, const CKW_DIBitmap& source) {
  SharedBitmapRef mask = input.Flag() ? CKW_SharedBitmap::New() : nullptr;
  if (mask) input.Fill(*mask, KW_BitmapFormatCode::kMask8);
  const CKW_ClipRegion region(input.SmallRect(), std::move(mask));
  const CKW_ClipRegion* clip = input.Flag() ? &region : nullptr;
  const auto [left, top, width, height, x, y] = input.Area();
  const KW_BlendType blend_type = input.Blend();
  const bool red_first = input.Flag();
  // An image suits this call and a mask the next. Both are made, and their results ignored, so
  // that either kind of source gets its turn.
  dest.CompositeSource(left, top, width, height, source, x, y, blend_type, clip, red_first);
  // Alpha flags from 0x100 up, half of the range, mark a CMYK colour: 0x180 is one with alpha
  // 0x80.
  dest.CompositeColorMask(left, top, width, height, source, input.Word(), x, y, blend_type, clip,
                          red_first, input.Between(0, 0x1FF));
}

void Change(Input& input, CKW_DIBitmap& dest, const CKW_DIBitmap& source) {
  switch (input.Between(0, 6)) {
    case 0:
      return dest.Clear(input.Word());
    case 1:
      dest.ConvertInPlace(input.Format());
      return;
    case 2:
      dest.CopyChannel(input.Channel(), source, input.Channel());
      return;
    case 3:
      dest.FillChannel(input.Channel(), input.Byte());
      return;
    case 4:
      dest.LoadAlphaMask(&source);
      return;
    case 5: {
      const auto [left, top, width, height, x, y] = input.Area();
      dest.CopyArea(left, top, width, height, source, x, y);
      return;
    }
    default:
      return Composite(input, dest, source);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  Bitmap first = input.NewBitmap();
  Bitmap second = input.NewBitmap();
  while (!input.IsAtEnd()) {
    if (input.Flag()) std::swap(first, second);
    // Values from 0xF0 up, 16 of 256, make the source the very bitmap that is changed. The
    // reference is taken after the swap, or it would name the other bitmap.
    const CKW_DIBitmap& source = input.Byte() < 0xF0 ? *second : *first;
    if (input.Flag()) {
      Change(input, *first, source);
    } else if (Bitmap copy = MakeCopy(input, source)) {
      // The copy is finished before the old bitmap goes, so the source may be *first. A null copy
      // leaves first as it was.
      first = std::move(copy);
    }
  }
  return 0;
}
