/*
 * Decodes fax data either row by row, as a scanline decoder that follows the filter's parameters,
 * or in one call for a block of T.6 rows. Each row is decoded into a list of changes, painted into
 * pixels and then kept as the reference for the next. Rows therefore have to be decoded in order,
 * and starting again needs a white reference row as well as the first bit of the data.
 */
#include "codec/fax/fax_decoder.h"

#include <utility>

#include "codec/bit_reader.h"
#include "codec/fax/fax_changes.h"
#include "codec/fax/fax_rows.h"
#include "codec/row_size.h"

using codec::BitReader;
using codec::fax::ChangeList;

namespace {

// The row being decoded and the one above it.
struct RowPair {
  // Every change takes at least one bit, so short data cannot ask for much memory.
  bool Allocate(int32_t width, std::span<const uint8_t> source) {
    const uint64_t source_bits = uint64_t{source.size()} * 8;
    return current.Allocate(width, source_bits) && reference.Allocate(width, source_bits);
  }

  // Paints the current row and makes it the reference.
  void Finish(bool black_is_1, std::span<uint8_t> pixels) {
    KW_FaxPaintRow(current, black_is_1, pixels);
    // The new current list still holds an older row; the row decoders overwrite it from its start.
    std::swap(current, reference);
  }

  ChangeList current;
  ChangeList reference;
};

class CCodec_FaxDecoder final : public CCodec_ScanlineDecoder {
 public:
  CCodec_FaxDecoder(std::span<const uint8_t> source, const KW_FaxParameters& parameters)
      : source_(source), bits_(source), parameters_(parameters) {}

  bool Create(int32_t width, int32_t height) {
    const std::optional<int32_t> pitch = codec::RowBytes({width}, codec::kWordAligned);
    if (!pitch || width == 0 || height <= 0) return false;
    set_layout({width, height, 1, 1, *pitch});
    return pixels_.AllocateUninitialized(*pitch) && rows_.Allocate(width, source_);
  }

  int32_t GetSourceBytesUsed() const override { return bits_.bytes_used(); }

 private:
  bool Restart() override {
    bits_ = BitReader(source_);
    // Only the reference matters here, as the current list is begun anew with each row.
    rows_.reference.MakeWhite();
    return true;
  }

  const uint8_t* DecodeNextRow() override {
    codec::fax::KW_FaxSkipEndOfLine(bits_);
    // Tested after the skip, so that an end-of-line code at the very end does not produce another
    // row.
    if (bits_.AtEnd()) return nullptr;
    // The tag bit is read, and so consumed, only when k is positive; a negative k goes straight to
    // two-dimensional rows.
    if (parameters_.k == 0 || (parameters_.k > 0 && ReadTagBit())) {
      KW_FaxDecode1DRow(bits_, rows_.current);
    } else {
      KW_FaxDecode2DRow(bits_, rows_.reference, rows_.current);
    }
    // This has to come before the alignment, which applies to the position after the code.
    if (parameters_.end_of_line) codec::fax::KW_FaxSkipEndOfLine(bits_);
    if (parameters_.byte_align) AlignToByte();
    rows_.Finish(parameters_.black_is_1, pixels_.span());
    // The same buffer serves every row, so the pixels last only until the next one is decoded.
    return pixels_.data();
  }

  // True announces a one-dimensional row.
  bool ReadTagBit() {
    bits_.Refill();
    const bool tag = bits_.Peek(1) != 0;
    bits_.Skip(1);
    return tag;
  }

  // Writers claim alignment that their data does not have; a 1 among the padding gives that away.
  void AlignToByte() {
    bits_.Refill();
    // At bit 13 there are 3 bits to skip; at bit 16 the outer remainder turns 8 into 0.
    const int padding = static_cast<int>((8 - bits_.position() % 8) % 8);
    if (padding == 0) return;
    if (bits_.Peek(padding) == 0) {
      bits_.Skip(padding);
    } else {
      // The bits stay unread, since they belong to the next row, and later rows are not aligned
      // either.
      parameters_.byte_align = false;
    }
  }

  const std::span<const uint8_t> source_;
  BitReader bits_;
  KW_FaxParameters parameters_;
  RowPair rows_;
  KW_Buffer<uint8_t> pixels_;
};

}  // namespace

std::unique_ptr<ICodec_ScanlineDecoder> NewFaxDecoder(std::span<const uint8_t> source,
                                                      int32_t width, int32_t height,
                                                      const KW_FaxParameters& parameters) {
  auto decoder = std::make_unique<CCodec_FaxDecoder>(source, parameters);
  // Null also results when the buffers cannot be allocated.
  if (!decoder || !decoder->Create(width, height)) return nullptr;
  return decoder;
}

bool KW_FaxDecodeG4Image(std::span<const uint8_t> source, uint64_t* bit_position,
                         std::span<uint8_t> dest, int32_t width, int32_t height, int32_t pitch) {
  if (height <= 0) return true;
  const std::optional<int32_t> row_bytes = codec::RowBytes({width});
  if (!row_bytes || width == 0) return false;
  if (pitch == 0) pitch = *row_bytes;
  // The first test keeps the divisor positive, and dividing avoids a product that could overflow.
  // The last row needs its full pitch too, because Finish paints the padding.
  if (pitch < *row_bytes || dest.size() / pitch < static_cast<size_t>(height)) return false;
  RowPair rows;
  // Allocate leaves both lists white, which gives the first row its reference.
  if (!rows.Allocate(width, source)) return false;

  BitReader bits(source, *bit_position);
  // The loop does not stop when the data ends, so every row of `dest` gets painted.
  for (int32_t y = 0; y < height; ++y, dest = dest.subspan(pitch)) {
    KW_FaxDecode2DRow(bits, rows.reference, rows.current);
    rows.Finish(/*black_is_1=*/false, dest.first(pitch));
  }
  *bit_position = bits.position();
  return true;
}
