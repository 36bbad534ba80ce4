// The libraries that we measure against, used plainly and from memory.
#pragma once

#include <span>

#include "bench/codec/pictures.h"

namespace bench::peer {

// A TIFF file with a single strip, which is thus a plain fax or LZW stream.
struct Tiff {
  std::span<const uint8_t> strip() const {
    return std::span(file).subspan(strip_offset, strip_size);
  }

  Bytes file;
  size_t strip_offset = 0;
  size_t strip_size = 0;
};

// libtiff takes 0 for white in fax coding.
Tiff EncodeG4(const Picture& page);
Tiff EncodeLzw(const Picture& picture);
void DecodeTiff(const Tiff& tiff, std::span<uint8_t> pixels);

Bytes EncodeGif(const Picture& indexed);
void DecodeGif(const Bytes& file, Picture& indexed);

void DecodePng(std::span<const uint8_t> file, Picture& picture);
// Our decoder hands out rows from a buffer of its own, which the caller copies; the library can
// also write straight into the picture.
enum class JpegRows { kInPlace, kCopied };
void DecodeJpeg(std::span<const uint8_t> file, Picture& picture, JpegRows rows);
void Inflate(std::span<const uint8_t> stream, std::span<uint8_t> bytes);

}  // namespace bench::peer
