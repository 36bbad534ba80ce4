#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/jbig2/jbig2_allocator.h"

namespace codec::jbig2 {

enum class KW_Jbig2ComposeOp : uint8_t { kOr, kAnd, kXor, kXnor, kReplace };

// Nothing for the values 5 to 7 of a three-bit operator field.
constexpr std::optional<KW_Jbig2ComposeOp> ToComposeOp(uint8_t field) {
  if (field > static_cast<uint8_t>(KW_Jbig2ComposeOp::kReplace)) return std::nullopt;
  return static_cast<KW_Jbig2ComposeOp>(field);
}

// `right` and `bottom` are exclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

// A page, region, symbol or pattern: one bit per pixel, 1 for black, the leftmost in a byte's top
// bit. The bits of a row beyond the width are undefined. An image with a side of 0 keeps its size
// but has no data.
class KW_Jbig2Image {
 public:
  // A buffer stays below this many bytes.
  static constexpr int32_t kSizeLimit = 0x6400000;
  // Nothing is drawn at a position further from the origin.
  static constexpr int32_t kMaxPosition = 0x100000;

  // Rows are whole 32-bit words.
  static constexpr int32_t StrideFor(int32_t width) {
    return static_cast<int32_t>((int64_t{width} + 31) / 32 * 4);
  }

  // Whether rows that lie `stride` bytes apart hold the width, and `size` bytes hold the rows.
  static constexpr bool FitsBuffer(int32_t width, int32_t height, int32_t stride, size_t size) {
    return width >= 0 && height >= 0 && int64_t{stride} * 8 >= width &&
           static_cast<uint64_t>(stride) * height <= size;
  }

  KW_Jbig2Image() = default;
  // The pixels are not cleared. Nothing for a negative or excessive size, or without memory.
  static std::optional<KW_Jbig2Image> Create(CJBig2_Module& module, int32_t width, int32_t height);
  // An image over `height` rows of `stride` bytes that belong to the caller.
  static KW_Jbig2Image Wrap(int32_t width, int32_t height, int32_t stride, uint8_t* data);
  static std::optional<KW_Jbig2Image> Copy(CJBig2_Module& module, const KW_Jbig2Image& source);
  // The same pixels without a copy, for as long as this image's buffer lives.
  KW_Jbig2Image Share() const { return Wrap(width_, height_, stride_, data_.get()); }

  // Leaves an empty image.
  void Release() { *this = KW_Jbig2Image(); }
  // From now on somebody else frees the buffer. The image goes on using it, and GrowRows may still
  // replace it.
  void Disown() { data_.get_deleter().owns_data = false; }

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t stride() const { return stride_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return !data_; }
  size_t size() const { return empty() ? 0 : static_cast<size_t>(stride_) * height_; }
  std::span<uint8_t> bytes() { return {data_.get(), size()}; }
  uint8_t* Row(int32_t y) { return data_.get() + static_cast<size_t>(y) * stride_; }
  const uint8_t* Row(int32_t y) const { return data_.get() + static_cast<size_t>(y) * stride_; }

  // Outside the image a pixel reads as 0, and setting it gives false.
  bool GetPixel(int32_t x, int32_t y) const;
  bool SetPixel(int32_t x, int32_t y, bool value);
  // A source row outside the image clears the destination row.
  void CopyRow(int32_t destination_y, int32_t source_y);
  void Fill(bool pixel);
  void Invert();

  // What lies outside this image comes out as 0.
  std::optional<KW_Jbig2Image> ExtractArea(CJBig2_Module& module, int32_t x, int32_t y,
                                           int32_t width, int32_t height) const;
  // Sets the height; new rows are filled with `pixel`. False, with nothing changed, for a wrapped
  // or empty image, at the size limit and without memory.
  [[nodiscard]] bool GrowRows(int32_t height, bool pixel);

  // These draw with the top left corner at (x, y), and give false if no pixel is covered.
  bool CombineInto(KW_Jbig2Image& destination, int64_t x, int64_t y, KW_Jbig2ComposeOp op) const {
    return CombineRectInto(destination, x, y, op, bounds());
  }
  bool CombineRectInto(KW_Jbig2Image& destination, int64_t x, int64_t y, KW_Jbig2ComposeOp op,
                       const Rect& rect) const {
    return IsInReach(x, y) && Combine(destination, x, y, op, rect);
  }
  bool CombineFrom(int64_t x, int64_t y, const KW_Jbig2Image& source, KW_Jbig2ComposeOp op) {
    return source.CombineInto(*this, x, y, op);
  }
  bool CombineRectFrom(int64_t x, int64_t y, const KW_Jbig2Image& source, KW_Jbig2ComposeOp op,
                       const Rect& rect) {
    return source.CombineRectInto(*this, x, y, op, rect);
  }
  // Does the part of CombineInto that concerns `part` of this image.
  bool CombinePartInto(KW_Jbig2Image& destination, int64_t x, int64_t y, KW_Jbig2ComposeOp op,
                       const Rect& part) const {
    return IsInReach(x, y) && Combine(destination, x + part.left, y + part.top, op, part);
  }

 private:
  struct BufferDeleter {
    void operator()(uint8_t* data) const {
      if (owns_data) module->Free(data);
    }
    CJBig2_Module* module;  // Null for a wrapped buffer.
    bool owns_data;
  };

  static bool IsInReach(int64_t x, int64_t y) {
    return x >= -kMaxPosition && x <= kMaxPosition && y >= -kMaxPosition && y <= kMaxPosition;
  }
  bool Contains(int32_t x, int32_t y) const {
    return !empty() && x >= 0 && x < width_ && y >= 0 && y < height_;
  }
  bool Combine(KW_Jbig2Image& destination, int64_t x, int64_t y, KW_Jbig2ComposeOp op,
               const Rect& rect) const;

  std::unique_ptr<uint8_t, BufferDeleter> data_{nullptr, {}};
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  int32_t allocated_rows_ = 0;
};

}  // namespace codec::jbig2
