#pragma once

#include <openjpeg.h>

#include <cstdint>
#include <span>

#include "codec/jpx/jp2_header.h"

namespace codec::jpx {

// Interleaved bytes that have been checked to fit their buffer.
struct Destination {
  uint8_t* rows;
  int32_t pitch;
  int32_t width;
  int32_t height;
  // The place of each channel within a pixel.
  std::span<const uint8_t> offsets;
};

// Writes the first channels of a decoded image at 8 bits and full size, converted as `colors` says
// if it is given. False when the image lacks a channel or memory runs out.
bool WritePixels(const opj_image_t& image, const Jp2Header* colors, const Destination& dest);

}  // namespace codec::jpx
