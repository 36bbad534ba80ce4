/*
 * Picks a loader by comparing the start of the file with a table of signatures. The loaders fill
 * the image type implemented here. Its constructor checks the size before it allocates, so a huge
 * declared size fails as a LoadError.
 */
#include "testbed/imagetool/loaders.h"

#include <string_view>
#include <utility>

namespace imagetool {
namespace {

using namespace std::string_view_literals;

struct Format {
  std::string_view signature;
  Frames (*load)(CCodec_ModuleManager&, Bytes, const LoadOptions&);
};

// The first match wins. The signature with zero bytes needs the sv suffix: as a plain C string it
// would end at its first zero, be empty and match every file.
constexpr Format kFormats[] = {
    {"\x89PNG", LoadPng},
    {"\xFF\xD8", LoadJpeg},
    {"II", LoadTiff},
    {"MM", LoadTiff},
    {"GIF", LoadGif},
    {"BM", LoadBmp},
    {"\x97JB2", LoadJbig2},
    {"\0\0\0\x0CjP  "sv, LoadJpx},
    {"\xFF\x4F\xFF\x51", LoadJpx},
};

}  // namespace

Image::Image(int32_t image_width, int32_t image_height, int32_t image_depth,
             const LoadOptions& options)
    : width(image_width), height(image_height), depth(image_depth) {
  const std::optional<size_t> size = CheckedProduct(width, height, depth);
  Require(size && *size <= options.most_samples, "the image is too large");
  Require(*size > 0, "the image is empty");
  samples.resize(*size);
}

// Needs a depth of at least 3, since it reaches two bytes past the start of each pixel.
void Image::SwapRedAndBlue() {
  for (size_t at = 0; at < samples.size(); at += depth) std::swap(samples[at], samples[at + 2]);
}

std::string Image::ToPam() const {
  constexpr const char* kTupleTypes[] = {"GRAYSCALE", "GRAYSCALE_ALPHA", "RGB", "RGB_ALPHA"};
  std::string pam = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                    "\nDEPTH " + std::to_string(depth) + "\nMAXVAL 255\n";
  // A depth of 2 picks GRAYSCALE_ALPHA; above 4 there is no name, so the line is left out.
  if (depth <= 4) pam += std::string("TUPLTYPE ") + (cmyk ? "CMYK" : kTupleTypes[depth - 1]) + "\n";
  return pam.append("ENDHDR\n").append(samples.begin(), samples.end());
}

Frames LoadFrames(CCodec_ModuleManager& modules, Bytes file, const LoadOptions& options) {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  for (const Format& format : kFormats) {
    if (text.starts_with(format.signature)) return format.load(modules, file, options);
  }
  throw LoadError("not an image in a known format");
}

}  // namespace imagetool
