#pragma once

#include <cstdint>
#include <optional>

#include "graphics/bitmap/dib_source.h"
#include "graphics/convert/palette_builder.h"

// Writes `width` x `height` pixels of `source`, from (source_left, source_top), to `dest` in the
// format `target`. Alpha is not written: neither planes nor the fourth byte of 32-bit RGB.
//
// `palette` receives the palette of an indexed target, or nothing when its bytes are gray levels.
// The transform, which may be null, must have been made for the source's and the target's colour
// spaces; images without a palette are taken as plain gray and do not pass through it.
//
// False for an area outside the source, a 1-bit target, RGB to CMYK without a transform, and an
// indexed target from a 1-bit source without a palette or, if the target is CMYK, from 32-bit CMYK.
bool KW_ConvertPixels(KW_BitmapFormatCode target, uint8_t* dest, int32_t dest_pitch, int32_t width,
                      int32_t height, const CKW_DIBSource& source, int32_t source_left,
                      int32_t source_top, std::optional<Palette>& palette,
                      KW_IccTransform* transform);
