/*
 * Decodes the pixel data of a bitmap into scanlines and hands them to the client one at a time.
 * DecodeImage checks the state, ReadPixels moves the input to the pixels once, and then either the
 * plain or the run-length loop runs until all is read or the input falls short. A row is built in
 * row_, while rows_delivered_ and column_ keep the position between calls, so DecodeImage can be
 * called again after kNeedMoreData.
 */
#include <algorithm>
#include <bit>

#include "codec/bmp/bmp_context.h"
#include "core/byte_order.h"

using enum KW_DecodeStatus;

namespace {

// A run-length command with a count of 0 is one of these, or else that many pixels as they are.
enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

// With these masks a little-endian 32-bit pixel already lies in memory as blue, green, red, so
// ReadPlainRows can copy it unsplit.
constexpr KW_BmpContext::Masks kWholeByteMasks = {0x0000FF, 0x00FF00, 0xFF0000};

// Moves the bits of a mask to the top of a byte.
class Channel {
 public:
  // A mask of 0 would give a shift of 32, which is undefined for a 32-bit value; with 0 instead,
  // the channel simply reads as 0.
  explicit Channel(uint32_t mask) : mask_(mask), shift_(mask ? std::countl_zero(mask) : 0) {}
  uint8_t operator()(uint32_t pixel) const {
    // For the mask 0xF800 the shift is 16: pixel 0xFFFF becomes 0xF8000000 and then 0xF8. The low
    // bits stay 0, so a full five-bit channel gives 248, not 255.
    return static_cast<uint8_t>((pixel & mask_) << shift_ >> 24);
  }

 private:
  uint32_t mask_;
  int shift_;
};

template <class Pixel>
void SplitChannels(const uint8_t* source, size_t width, const KW_BmpContext::Masks& masks,
                   uint8_t* dest) {
  const Channel blue(masks[0]), green(masks[1]), red(masks[2]);
  for (size_t x = 0; x < width; ++x, source += sizeof(Pixel)) {
    const uint32_t pixel = LoadLittleEndian<Pixel>(source);
    *dest++ = blue(pixel);
    *dest++ = green(pixel);
    *dest++ = red(pixel);
    // Pixels of 32 bits come out as four bytes, the last one opaque, and those of 16 bits as
    // three; `dest` must have room for that.
    if constexpr (sizeof(Pixel) == 4) *dest++ = UINT8_MAX;
  }
}

// `stride` is as in PutRun.
template <int kDepth>
void UnpackIndexes(const uint8_t* source, size_t count, uint8_t* dest, size_t stride = 1) {
  constexpr size_t kPerByte = 8 / kDepth;
  for (size_t x = 0; x < count; ++x) {
    // The leftmost pixel sits in the highest bits: at depth 4 the shifts go 4, 0, and at depth 1
    // they go 7 down to 0.
    const auto shift = static_cast<int>(8 - kDepth - x % kPerByte * kDepth);
    // A stride of 0 reads the first byte again and again, so at depth 4 the byte 0x12 with a count
    // of 5 gives 1, 2, 1, 2, 1.
    dest[x] = source[x / kPerByte * stride] >> shift & ((1 << kDepth) - 1);
  }
}

}  // namespace

KW_DecodeStatus KW_BmpContext::DecodeImage() {
  if (state_ != State::kBeforePixels && state_ != State::kPixels) return Fail(kWrongState);
  const KW_DecodeStatus status = ReadPixels();
  // Success and failure both end the decoding; a further call then fails with kWrongState.
  if (status != kNeedMoreData) state_ = State::kEnded;
  return status;
}

KW_DecodeStatus KW_BmpContext::ReadPixels() {
  if (state_ == State::kBeforePixels) {
    SetInput({});
    if (!client_.InputImagePosition(pixels_offset_)) {
      return Fail("The Bmp File Is Corrupt, Unexpected Stream Offset");
    }
    // Set only once the client has moved, so that later calls go on reading where the last one
    // stopped.
    state_ = State::kPixels;
  }
  const bool has_runs =
      info_.compression == Compression::kRle8 || info_.compression == Compression::kRle4;
  return has_runs ? ReadRunLengthRows() : ReadPlainRows();
}

KW_DecodeStatus KW_BmpContext::ReadPlainRows() {
  const size_t width = header_.width;
  const bool has_own_masks =
      info_.compression == Compression::kBitFields && masks_ != kWholeByteMasks;
  while (rows_delivered_ < header_.height) {
    const auto source = input_.ReadBytes(source_row_bytes_);
    if (!source) return kNeedMoreData;
    if (info_.depth == 1) {
      UnpackIndexes<1>(source->data(), width, row_.data());
    } else if (info_.depth == 4) {
      UnpackIndexes<4>(source->data(), width, row_.data());
    } else if (info_.depth == 16) {
      SplitChannels<uint16_t>(source->data(), width, masks_, row_.data());
    } else if (has_own_masks) {
      SplitChannels<uint32_t>(source->data(), width, masks_, row_.data());
    } else {
      // The whole packed row is copied, so row_ must hold at least source_row_bytes_ here.
      std::copy(source->begin(), source->end(), row_.begin());
    }
    DeliverRow();
  }
  return kDone;
}

KW_DecodeStatus KW_BmpContext::ReadRunLengthRows() {
  for (;;) {
    // Commands are read through a copy, which replaces input_ only when the command is complete.
    // If the data of a command is cut off, its two leading bytes stay unread too and the next call
    // starts it afresh.
    ByteReader reader = input_;
    uint8_t count, value;
    if (!reader.ReadLittleEndianFields(count, value)) return kNeedMoreData;
    const bool is_last = count == 0 && value == kEndOfBitmap;
    const KW_DecodeStatus status = ReadCommand(count, value, reader);
    if (status != kDone) return status;
    input_ = reader;
    if (is_last) return kDone;
  }
}

KW_DecodeStatus KW_BmpContext::ReadCommand(uint8_t count, uint8_t value, ByteReader& reader) {
  if (count > 0) return PutRun(count, &value, /*stride=*/0);
  const bool has_rows_left = rows_delivered_ < header_.height;
  switch (value) {
    case kEndOfLine:
      // After the last row there is no line left to end.
      if (!has_rows_left) return Fail(kCorrupt);
      DeliverAndClearRow();
      column_ = 0;
      return kDone;
    case kEndOfBitmap:
      // Delivers the row in progress, if there is one; a bitmap whose last row was closed by an
      // end of line has none.
      if (has_rows_left) DeliverRow();
      return kDone;
    case kDelta: {
      uint8_t right, down;
      return reader.ReadLittleEndianFields(right, down) ? MoveBy(right, down) : kNeedMoreData;
    }
    default: {
      // Literal data is padded to an even number of bytes: 5 pixels of 4 bits take 3 bytes, and 4
      // are read.
      const int bytes = info_.compression == Compression::kRle4 ? (value + 1) / 2 : value;
      const auto data = reader.ReadBytes(bytes + bytes % 2);
      return data ? PutRun(value, data->data(), /*stride=*/1) : kNeedMoreData;
    }
  }
}

KW_DecodeStatus KW_BmpContext::MoveBy(uint8_t right, uint8_t down) {
  column_ += right;
  // The target must lie inside the image: with 10 rows of which 7 are delivered, `down` may be 2
  // but not 3. Once all rows are delivered, even 0 is refused.
  if (column_ >= row_.size() || down >= header_.height - rows_delivered_) {
    return Fail("The Bmp File Is Corrupt Or Not Supported");
  }
  // The first row delivered keeps the pixels it has so far; the ones passed over after it are all
  // zero.
  for (; down > 0; --down) DeliverAndClearRow();
  return kDone;
}

KW_DecodeStatus KW_BmpContext::PutRun(size_t count, const uint8_t* data, size_t stride) {
  if (info_.compression == Compression::kRle8) {
    if (column_ + count > source_row_bytes_) return Fail(kCorrupt);
    UnpackIndexes<8>(data, count, row_.data() + column_, stride);
  } else {
    // Writers run into the padding of the packed row, which can be wider than that of ours.
    if (column_ + count > row_.size()) {
      if ((column_ + count + 1) / 2 > source_row_bytes_) return Fail(kCorrupt);
      // With 12 bytes in row_, 8 in the packed row and column_ at 10, a run of 4 passes the check,
      // as 7 packed bytes suffice, and is cut to 2. No path leaves column_ beyond row_.size(), so
      // the subtraction cannot wrap.
      count = row_.size() - column_;
    }
    UnpackIndexes<4>(data, count, row_.data() + column_, stride);
  }
  column_ += count;
  return kDone;
}

void KW_BmpContext::DeliverRow() {
  const int32_t index = rows_delivered_++;
  client_.ReadScanline(header_.top_down ? index : header_.height - 1 - index, row_);
}

// Runs write only the pixels they cover, so without the clearing, skipped pixels would show the
// row before.
void KW_BmpContext::DeliverAndClearRow() {
  DeliverRow();
  std::fill(row_.begin(), row_.end(), uint8_t{0});
}
