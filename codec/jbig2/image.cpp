/*
 * Gives one-bit images their storage and their simple pixel operations. Create makes a buffer that
 * the image frees through the module kept in its deleter, while Wrap borrows one from the caller,
 * which GrowRows refuses to resize. Pixel and row access is checked against the image's bounds
 * first, and area copies go through Combine, which clips.
 */
#include "codec/jbig2/image.h"

#include <algorithm>
#include <cstring>

namespace codec::jbig2 {
namespace {

// One row less than the limit holds, so that rows times stride stays below kSizeLimit and fits an
// int32_t. A stride of 4 gives 26214399 rows; a stride above the limit gives -1, which no height
// passes. The stride must not be 0.
int32_t MostRows(int32_t stride) { return KW_Jbig2Image::kSizeLimit / stride - 1; }

uint8_t PixelMask(int32_t x) { return 0x80 >> x % 8; }

uint8_t FillByte(bool pixel) { return pixel ? 0xFF : 0x00; }

}  // namespace

std::optional<KW_Jbig2Image> KW_Jbig2Image::Create(CJBig2_Module& module, int32_t width,
                                                   int32_t height) {
  if (width < 0 || height < 0) return std::nullopt;
  KW_Jbig2Image image = Wrap(width, height, StrideFor(width), nullptr);
  if (width == 0 || height == 0) return image;
  // Sides of 0 have returned by now, so the stride that MostRows divides by is at least 4.
  if (height > MostRows(image.stride_)) return std::nullopt;
  image.data_ = {static_cast<uint8_t*>(module.AllocArray(height, image.stride_)), {&module, true}};
  if (image.empty()) return std::nullopt;
  image.allocated_rows_ = height;
  return image;
}

KW_Jbig2Image KW_Jbig2Image::Wrap(int32_t width, int32_t height, int32_t stride, uint8_t* data) {
  KW_Jbig2Image image;
  image.data_.reset(data);
  image.width_ = width;
  image.height_ = height;
  image.stride_ = stride;
  return image;
}

std::optional<KW_Jbig2Image> KW_Jbig2Image::Copy(CJBig2_Module& module,
                                                 const KW_Jbig2Image& source) {
  return source.ExtractArea(module, 0, 0, source.width_, source.height_);
}

bool KW_Jbig2Image::GetPixel(int32_t x, int32_t y) const {
  return Contains(x, y) && (Row(y)[x / 8] & PixelMask(x)) != 0;
}

bool KW_Jbig2Image::SetPixel(int32_t x, int32_t y, bool value) {
  if (!Contains(x, y)) return false;
  uint8_t& byte = Row(y)[x / 8];
  byte = value ? byte | PixelMask(x) : byte & ~PixelMask(x);
  return true;
}

void KW_Jbig2Image::CopyRow(int32_t destination_y, int32_t source_y) {
  if (!Contains(0, destination_y)) return;
  if (Contains(0, source_y)) {
    std::memmove(Row(destination_y), Row(source_y), stride_);
  } else {
    std::memset(Row(destination_y), 0, stride_);
  }
}

void KW_Jbig2Image::Fill(bool pixel) {
  if (!empty()) std::memset(data_.get(), FillByte(pixel), size());
}

void KW_Jbig2Image::Invert() {
  // Blocks of a fixed size become vector instructions.
  constexpr size_t kBlock = 16;
  std::span<uint8_t> rest = bytes();
  for (; rest.size() >= kBlock; rest = rest.subspan(kBlock)) {
    for (uint8_t& byte : rest.first<kBlock>()) byte = ~byte;
  }
  for (uint8_t& byte : rest) byte = ~byte;
}

std::optional<KW_Jbig2Image> KW_Jbig2Image::ExtractArea(CJBig2_Module& module, int32_t x, int32_t y,
                                                        int32_t width, int32_t height) const {
  std::optional<KW_Jbig2Image> area = Create(module, width, height);
  if (!area) return std::nullopt;
  area->Fill(false);
  // The negated position puts pixel (x, y) of this image at (0, 0) of the area. The result is
  // ignored because an area that misses the image is already all 0.
  Combine(*area, -int64_t{x}, -int64_t{y}, KW_Jbig2ComposeOp::kReplace, bounds());
  return area;
}

bool KW_Jbig2Image::GrowRows(int32_t height, bool pixel) {
  CJBig2_Module* module = data_.get_deleter().module;
  if (empty() || !module || height <= 0 || height > MostRows(stride_)) return false;
  // Growing from 100 allocated rows to 101 allocates 150. A smaller height keeps the buffer as it
  // is.
  if (height > allocated_rows_) {
    // Spare rows keep a page of many thin stripes from being copied for each of them.
    const int32_t rows = std::clamp(allocated_rows_ / 2 * 3, height, MostRows(stride_));
    void* larger = module->Realloc(data_.get(), rows * stride_);
    if (!larger) return false;
    // Realloc has already dealt with the old block, so it is released, not freed again. The
    // deleter stays, and with it the state that Disown has set.
    data_.release();
    data_.reset(static_cast<uint8_t*>(larger));
    allocated_rows_ = rows;
  }
  if (height > height_) std::fill(Row(height_), Row(height), FillByte(pixel));
  height_ = height;
  return true;
}

}  // namespace codec::jbig2
