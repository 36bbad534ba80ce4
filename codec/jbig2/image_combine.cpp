// Draws one image on another, 64 pixels at a time. No access leaves the row that it concerns.
#include <algorithm>

#include "codec/jbig2/image.h"
#include "codec/jbig2/partial_word.h"

namespace codec::jbig2 {
namespace {

using enum KW_Jbig2ComposeOp;

constexpr uint32_t kWordPixels = 64;

template <KW_Jbig2ComposeOp kOp>
constexpr uint64_t Apply(uint64_t destination, uint64_t source) {
  if (kOp == kOr) return destination | source;
  if (kOp == kAnd) return destination & source;
  if (kOp == kXor) return destination ^ source;
  if (kOp == kXnor) return ~(destination ^ source);
  return source;
}

// The top left corner of a rectangle within an image.
template <class Byte>
struct Corner {
  Corner Right(uint32_t pixels) const { return {row, stride, x + pixels}; }
  Byte* byte() const { return row + x / 8; }
  uint32_t shift() const { return x % 8; }
  // The bytes that the row has from here on.
  size_t room() const { return stride - x / 8; }

  // Points to the start of the row, not to the corner. With x at 77 the corner lies in byte 9, at
  // shift 5, with stride - 9 bytes of room.
  Byte* row;
  size_t stride;
  uint32_t x;
};
using Source = Corner<const uint8_t>;
using Destination = Corner<uint8_t>;

// A column that lies within one word of the destination.
template <KW_Jbig2ComposeOp kOp>
void CombineColumn(Source from, Destination to, uint32_t width, uint32_t height) {
  // Marks the column's pixels in the destination word. The width must be 1 to 64, and together
  // with the shift at most 64. For width 10 and shift 3, the top ten bits move down to bits 60 to
  // 51.
  const uint64_t mask = UINT64_MAX << (kWordPixels - width) >> to.shift();
  // A source column of 60 pixels at shift 5 ends in bit 65, one past the eight bytes loaded. The
  // ninth byte is read only in such a case, since otherwise it may lie beyond the row.
  const bool needs_ninth_byte = from.shift() + width > kWordPixels;
  for (; height > 0; --height, from.row += from.stride, to.row += to.stride) {
    uint64_t source = LoadPartialWord(from.byte(), from.room()) << from.shift();
    if (needs_ninth_byte) source |= from.byte()[8] >> (8 - from.shift());
    const uint64_t old = LoadPartialWord(to.byte(), to.room());
    const uint64_t combined = Apply<kOp>(old, source >> to.shift());
    // Takes the combined bits where the mask is 1 and the old ones elsewhere, so neighbouring
    // pixels in the same bytes keep their values.
    StorePartialWord(to.byte(), to.room(), old ^ ((old ^ combined) & mask));
  }
}

// Whole words of a destination that starts with a whole byte.
template <KW_Jbig2ComposeOp kOp>
void CombineWords(Source from, Destination to, uint32_t words, uint32_t height) {
  const uint32_t shift = from.shift();
  for (; height > 0; --height, from.row += from.stride, to.row += to.stride) {
    const uint8_t* in = from.byte();
    uint8_t* out = to.byte();
    for (const uint8_t* end = in + size_t{8} * words; in != end; in += 8, out += 8) {
      uint64_t source = LoadBigEndian<uint64_t>(in);
      // At shift 0 the word is complete, and in[8] could lie past the end of the row. At any other
      // shift in[8] holds pixels that are needed, so it belongs to the row.
      if (shift != 0) source = source << shift | in[8] >> (8 - shift);
      StoreBigEndian(out, Apply<kOp>(LoadBigEndian<uint64_t>(out), source));
    }
  }
}

// Splits the area into a head that ends on a byte boundary of the destination, whole words, and a
// tail of less than a word. At destination x = 77 with width 200, the head is 59 pixels and ends
// at 136, two words follow, and the tail starts at 187 and has 13 pixels.
template <KW_Jbig2ComposeOp kOp>
void CombineArea(Source from, Destination to, uint32_t width, uint32_t height) {
  const uint32_t head = std::min(width, kWordPixels - to.shift());
  if (head == width) return CombineColumn<kOp>(from, to, width, height);

  const uint32_t words = (width - head) / kWordPixels;
  const uint32_t tail = head + words * kWordPixels;
  // In bands, so that the three passes find their rows in the cache.
  constexpr uint32_t kBandRows = 16;
  while (height > 0) {
    const uint32_t rows = std::min(height, kBandRows);
    // The three passes write separate columns, and only the head and the tail need masks.
    CombineColumn<kOp>(from, to, head, rows);
    if (words > 0) CombineWords<kOp>(from.Right(head), to.Right(head), words, rows);
    if (tail < width) CombineColumn<kOp>(from.Right(tail), to.Right(tail), width - tail, rows);
    from.row += rows * from.stride;
    to.row += rows * to.stride;
    height -= rows;
  }
}

// Indexed by the value of the operator, so the order must be that of KW_Jbig2ComposeOp.
constexpr void (*kCombiners[])(Source, Destination, uint32_t, uint32_t) = {
    CombineArea<kOr>, CombineArea<kAnd>, CombineArea<kXor>, CombineArea<kXnor>,
    CombineArea<kReplace>};

}  // namespace

bool KW_Jbig2Image::Combine(KW_Jbig2Image& destination, int64_t x, int64_t y, KW_Jbig2ComposeOp op,
                            const Rect& rect) const {
  if (empty() || destination.empty()) return false;
  // Where this image's own origin falls in the destination.
  const int64_t origin_x = x - rect.left;
  const int64_t origin_y = y - rect.top;
  // The bounds are in this image's coordinates, clipped to the rectangle, to this image and to the
  // destination. With x = -5 and a rectangle from 0, the origin falls at -5, so drawing starts
  // with source column 5 at destination column 0.
  const int64_t left = std::max<int64_t>(std::max(rect.left, 0), -origin_x);
  const int64_t top = std::max<int64_t>(std::max(rect.top, 0), -origin_y);
  const int64_t right =
      std::min<int64_t>(std::min(rect.right, width_), destination.width_ - origin_x);
  const int64_t bottom =
      std::min<int64_t>(std::min(rect.bottom, height_), destination.height_ - origin_y);
  if (left >= right || top >= bottom) return false;

  // The casts to narrower types hold only after the clipping: every row and column is now inside
  // its image.
  const Source from{Row(static_cast<int32_t>(top)), static_cast<size_t>(stride_),
                    static_cast<uint32_t>(left)};
  const Destination to{destination.Row(static_cast<int32_t>(origin_y + top)),
                       static_cast<size_t>(destination.stride_),
                       static_cast<uint32_t>(origin_x + left)};
  kCombiners[static_cast<size_t>(op)](from, to, static_cast<uint32_t>(right - left),
                                      static_cast<uint32_t>(bottom - top));
  return true;
}

}  // namespace codec::jbig2
