// Turns image files into pixels through the codec modules. Every failure is a LoadError.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec/module_manager.h"

namespace imagetool {

using Bytes = std::span<const uint8_t>;

struct LoadError : std::runtime_error {
  using runtime_error::runtime_error;
};

struct LoadOptions {
  size_t most_frames = 1;
  uint64_t most_samples = uint64_t{1} << 28;
  // How much more data a module that reads in pieces gets each time it asks.
  size_t piece_size = SIZE_MAX;
};

// Interleaved bytes without padding: gray or R, G, B, either with alpha; or C, M, Y, K.
struct Image {
  // All zeros.
  Image(int32_t image_width, int32_t image_height, int32_t image_depth, const LoadOptions& options);

  size_t row_size() const { return static_cast<size_t>(width) * depth; }
  std::span<uint8_t> Row(int32_t y) {
    return std::span(samples).subspan(y * row_size(), row_size());
  }
  void SwapRedAndBlue();
  std::string ToPam() const;
  bool operator==(const Image&) const = default;

  int32_t width;
  int32_t height;
  int32_t depth;
  bool cmyk = false;
  std::vector<uint8_t> samples;
};
using Frames = std::vector<Image>;

// Chooses the loader by the file's signature. There is at least one frame.
Frames LoadFrames(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options = {});

// Without gamma correction or background.
Frames LoadPng(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
// Through the scanline decoder, or in pieces through the streaming one.
Frames LoadJpeg(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
Frames LoadTiff(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
// The logical screen, transparent at first, after each frame has been drawn on it.
Frames LoadGif(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
Frames LoadBmp(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
// The first page in gray: 0 for black and 255 for white.
Frames LoadJbig2(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);
// The colours of a JP2 file, or the components of a raw codestream.
Frames LoadJpx(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options);

template <class Condition>
void Require(const Condition& condition, const char* message) {
  if (!condition) throw LoadError(message);
}

}  // namespace imagetool
