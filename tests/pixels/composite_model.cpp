/*
 * Works out what one composited pixel must become, in integer steps that can be followed by hand.
 * ModelServes has to be asked first: ModelComposite relies on refused combinations, such as
 * red-first order onto gray, not reaching it. Stored bytes become plain gray, BGR or CMYK with an
 * alpha beside them, one of three rules merges the source into that, and the same storage step
 * turns the result back. The destination bitmap is the one thing that changes from pixel to pixel.
 */
#include "tests/pixels/composite_model.h"

#include <algorithm>

#include "graphics/composite/blend.h"
#include "tests/pixels/color_model.h"

namespace {

using enum KW_BitmapFormatCode;
using enum KW_BlendType;

struct Pixel {
  Bytes color;
  int alpha;
};

bool IsPalette(const CompositeCase& test) { return IsIndexedFormat(test.source->GetFormat()); }
bool IsImage(const CompositeCase& test) { return test.source->GetBpp() > 8; }
bool OntoGray(const CompositeCase& test) { return BitsPerPixel(test.dest_format) == 8; }

// CMYK images ignore the byte order flag, and so does a mask drawn onto gray, which has no red and
// blue to swap.
bool IsRedFirst(const CompositeCase& test) {
  if (IsImage(test) && test.source->IsCmyk()) return false;
  return test.rgb_byte_order && !(test.source->IsMask() && OntoGray(test));
}

// An indexed image with an alpha plane counts as opaque once red comes first, so its coverage is
// then the clip alone.
bool SourceHasAlpha(const CompositeCase& test) {
  return test.source->HasAlpha() && !(IsPalette(test) && IsRedFirst(test));
}

// Weight 0 keeps `from` and 255 gives `to`; the division rounds down. White mixed with 0 at weight
// 128 gives 255 * 127 / 255 = 127.
Bytes Mix(Bytes from, const Bytes& to, int weight) {
  for (size_t i = 0; i < from.size(); ++i) {
    from[i] = static_cast<uint8_t>((from[i] * (255 - weight) + to[i] * weight) / 255);
  }
  return from;
}

// Inks are turned into light and back around the channel formula: cyan 128 multiplied by 128 gives
// 255 - 127 * 127 / 255 = 192. A gray pixel has no hue or saturation, so above type 20 it takes
// the source for luminosity and otherwise keeps the backdrop.
Bytes Blend(KW_BlendType type, const Bytes& backdrop, Bytes source) {
  if (static_cast<int>(type) <= 20) {
    for (size_t i = 0; i < source.size(); ++i) {
      source[i] = static_cast<uint8_t>(
          source.size() == 4 ? 255 - KW_BlendChannel(type, 255 - backdrop[i], 255 - source[i])
                             : KW_BlendChannel(type, backdrop[i], source[i]));
    }
  } else if (source.size() == 3) {
    std::ranges::copy(KW_BlendNonSeparable(type, source.data(), backdrop.data()), source.begin());
  } else if (source.size() == 4) {
    std::ranges::copy(KW_BlendNonSeparableCmyk(type, source.data(), backdrop.data()),
                      source.begin());
  } else if (type != kLuminosity) {
    source = backdrop;
  }
  return source;
}

// Coverage above 0 onto a destination with alpha; `shown` is the colour to mix in.
Pixel Merge(const Pixel& dest, const Bytes& shown, int coverage) {
  // Two alphas of 128 give 128 + 128 - 64 = 192, and the new colour then weighs 128 * 255 / 192 =
  // 170. Zero coverage over alpha 0 would divide by zero, which is why the rules return before
  // merging it.
  const int alpha = dest.alpha + coverage - dest.alpha * coverage / 255;
  return {Mix(dest.color, shown, coverage * 255 / alpha), alpha};
}

Pixel ImageOntoColor(const CompositeCase& test, const Pixel& dest, const Pixel& source) {
  const KW_BlendType type = IsPalette(test) ? kNormal : test.blend_type;
  // This replaces the colour hidden under alpha 0 even at zero coverage. An opaque source in
  // normal mode falls through, so there a clip of 0 keeps the old bytes.
  if (dest.alpha == 0 && (SourceHasAlpha(test) || type != kNormal)) return source;
  if (source.alpha == 0) return dest;
  return Merge(dest, Mix(source.color, Blend(type, dest.color, source.color), dest.alpha),
               source.alpha);
}

Pixel ImageOntoGray(const CompositeCase& test, const Pixel& dest, const Pixel& source) {
  const bool opaque_palette = IsPalette(test) && !SourceHasAlpha(test);
  if (dest.alpha == 0 && !opaque_palette) {
    if (source.alpha != 0 || (!SourceHasAlpha(test) && test.blend_type != kNormal)) return source;
  }
  if (source.alpha == 0) return dest;
  // Unlike the colour rule, the blend is not weighted by the destination's alpha, and indexed
  // sources keep their blend type.
  return Merge(dest, Blend(test.blend_type, dest.color, source.color), source.alpha);
}

Pixel MaskOntoAny(const CompositeCase& test, const Pixel& dest, const Pixel& source) {
  if (dest.alpha == 0) return source;
  if (source.alpha == 0) return dest;
  if (OntoGray(test)) return Merge(dest, source.color, source.alpha);
  const Bytes blended = Blend(test.blend_type, dest.color, source.color);
  const bool separable = static_cast<int>(test.blend_type) <= 20;
  return Merge(dest, separable ? Mix(source.color, blended, dest.alpha) : blended, source.alpha);
}

int Coverage(const CompositeCase& test, int x, int y, int clip) {
  if (!test.source->IsMask()) {
    return SourceHasAlpha(test) ? AlphaAt(*test.source, x, y) * clip / 255 : clip;
  }
  // A non-zero flag word carries the alpha in its low byte: 0x8055 gives 85, and a mask byte of
  // 100 without a clip then covers 100 * 85 / 255 = 33.
  const int alpha = test.alpha_flag != 0 ? test.alpha_flag & 0xFF : test.mask_color >> 24;
  if (test.source->GetBpp() == 1) return clip * alpha / 255;
  return clip * PixelAt(*test.source, x, y)[0] * alpha / 255 / 255;
}

Bytes SourceColor(const CompositeCase& test, int x, int y) {
  const size_t channels = ChannelsOf(test.dest_format);
  if (test.source->IsMask()) {
    Bytes color = ConvertedColor(ColorOfWord(test.mask_color, test.alpha_flag != 0), channels,
                                 test.transform);
    if (OntoGray(test) && IsCmykFormat(test.dest_format)) color[0] ^= 0xFF;
    return color;
  }
  Bytes color = ColorAt(*test.source, x, y);
  if (color.size() == 1 && test.source->IsCmyk() && !test.transform && !OntoGray(test)) {
    color = ConvertedColor(color, 4, nullptr);
  }
  return ConvertedColor(color, channels, test.transform);
}

// From the stored bytes to plain gray, BGR or CMYK, and back.
Bytes ToggleStorage(const CompositeCase& test, Bytes color) {
  // Swapping and inverting both undo themselves, so one function serves for reading and for
  // writing.
  if (IsRedFirst(test)) std::swap(color[0], color[2]);
  if (IsImage(test) && OntoGray(test) && IsCmykFormat(test.dest_format)) color[0] ^= 0xFF;
  return color;
}

bool IsBlockCopy(const CompositeCase& test) {
  return test.source->GetFormat() == kRgb32 && test.dest_format == kRgb32 &&
         test.blend_type == kNormal && !test.has_clip && !test.rgb_byte_order && !test.transform;
}

}  // namespace

bool ModelServes(const CompositeCase& test) {
  const Format dest = test.dest_format;
  if (BitsPerPixel(dest) == 1) return false;
  if (IsRedFirst(test)) {
    if (dest != kRgb24 && dest != kRgb32 && dest != kArgb32) return false;
    if (IsImage(test) && (test.transform || test.source->GetFormat() == kRgb24Alpha)) return false;
  }
  if (test.transform || !IsCmykFormat(dest)) return true;
  return test.source->IsMask() ? test.alpha_flag != 0 || OntoGray(test) : test.source->IsCmyk();
}

void ModelComposite(const CompositeCase& test, CKW_DIBitmap& dest, int dest_x, int source_x, int y,
                    int clip) {
  // A clear mask bit must leave before the rules run, since MaskOntoAny would overwrite the colour
  // of a transparent destination.
  if (test.source->GetFormat() == kMask1 && PixelAt(*test.source, source_x, y)[0] == 0) return;
  uint8_t* bytes = dest.GetWritableRow(y) + dest_x * (dest.GetBpp() / 8);
  const int coverage = Coverage(test, source_x, y, clip);
  if (dest.IsMask()) {
    *bytes = static_cast<uint8_t>(*bytes + coverage - *bytes * coverage / 255);
    return;
  }

  const Pixel before{ToggleStorage(test, ColorAt(dest, dest_x, y)), AlphaAt(dest, dest_x, y)};
  const Pixel source{SourceColor(test, source_x, y), coverage};
  const auto rule = test.source->IsMask() ? MaskOntoAny
                    : OntoGray(test)      ? ImageOntoGray
                                          : ImageOntoColor;
  const Pixel after = rule(test, before, source);

  std::ranges::copy(ToggleStorage(test, after.color), bytes);
  const auto alpha = static_cast<uint8_t>(after.alpha);
  if (dest.GetFormat() == kArgb32) bytes[3] = alpha;
  if (dest.GetAlphaMask()) dest.GetAlphaMask()->GetWritableRow(y)[dest_x] = alpha;
  // A plain copy between two kRgb32 bitmaps carries the fourth byte along; other draws onto kRgb32
  // leave it as it was.
  if (IsBlockCopy(test)) bytes[3] = PixelAt(*test.source, source_x, y)[3];
}
