// Colour conversion stated plainly, one colour at a time, and real transforms to test with.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "codec/module_manager.h"
#include "graphics/codec_access.h"
#include "tests/pixels/test_images.h"

// While it lives, the graphics engine has codecs.
class ColorEngine {
 public:
  ColorEngine();

  // Between colours of 1, 3 or 4 channels. None is the identity.
  KW_IccTransform* Transform(size_t from_channels, size_t to_channels);

 private:
  std::unique_ptr<CCodec_ModuleManager> codecs_;
  CodecAccess access_;
  std::map<std::pair<size_t, size_t>, KW_IccTransform*> transforms_;
};

// Colours are their channels as stored: gray; blue, green, red; or cyan, magenta, yellow, black.

// Of the pixels of a format of at least 8 bits, single bytes being gray.
size_t ChannelsOf(Format format);
Bytes ColorOfWord(uint32_t word, bool cmyk);
// The palette entry, the gray level where there is no palette, or the pixel's own colour.
Bytes ColorAt(const CKW_DIBSource& image, int x, int y);
// RGB to CMYK needs the transform.
Bytes ConvertedColor(const Bytes& color, size_t to_channels, const KW_IccTransform* transform);
