/*
 * Undoes PNG filters and TIFF differencing on decompressed rows. Predictor::From turns raw
 * parameters into checked ones, and the row functions rely on those checks for their sizes. The
 * buffer functions walk over whole data and call the row functions, which go from left to right
 * because a later byte or sample may build on a restored one. PNG works on bytes and may use the
 * row above; TIFF works on samples and stays within the row.
 */
#include "codec/flate/predictor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "codec/row_size.h"
#include "core/byte_order.h"

namespace codec {
namespace {

constexpr int32_t kTiffPredictor = 2;
constexpr int32_t kFirstPngPredictor = 10;
constexpr int32_t kWidestTiffSample = 32;

enum PngFilter : uint8_t { kNoFilter, kSub, kUp, kAverage, kPaeth };

// Picks the neighbour closest to left + up - up_left; ties go to left, then to up. For left 10, up
// 20 and up_left 12 the estimate is 18 and the distances are 8, 2 and 6, so the result is 20.
int KW_PaethPredictor(int left, int up, int up_left) {
  const int left_distance = std::abs(up - up_left);
  const int up_distance = std::abs(left - up_left);
  const int up_left_distance = std::abs(left + up - 2 * up_left);
  const int nearer_above = up_distance <= up_left_distance ? up : up_left;
  return left_distance <= std::min(up_distance, up_left_distance) ? left : nearer_above;
}

// Adds predict(left, up, up_left) to each byte of a row.
template <class Predict>
void AddPrediction(std::span<uint8_t> row, const uint8_t* above, size_t pixel_bytes,
                   Predict predict) {
  const auto up = [above](size_t i) -> int { return above ? above[i] : 0; };
  // The first pixel has no left neighbour and sees zeros there. Sums wrap at 256, as the PNG
  // filters require.
  for (size_t i = 0; i < pixel_bytes; ++i) row[i] += predict(0, up(i), 0);
  for (size_t i = pixel_bytes; i < row.size(); ++i) {
    row[i] += predict(row[i - pixel_bytes], up(i), up(i - pixel_bytes));
  }
}

template <class Sample>
void AddLeftSamples(const Predictor& predictor, uint8_t* row) {
  const size_t pixel_bytes = predictor.colors * sizeof(Sample);
  for (size_t i = pixel_bytes; i < predictor.row_bytes; i += sizeof(Sample)) {
    const auto left = LoadBigEndian<Sample>(row + i - pixel_bytes);
    StoreBigEndian(row + i, static_cast<Sample>(LoadBigEndian<Sample>(row + i) + left));
  }
}

// A sample that need not start or end on a byte boundary.
class PackedSample {
 public:
  // The window holds the bytes that the sample touches, at most 5 for 32 bits. A 4-bit sample at
  // position 6 touches bytes 0 and 1, with shift 6 and mask 0x3C0.
  PackedSample(uint8_t* row, uint64_t position, int32_t bits)
      : bytes_(row + position / 8, row + (position + bits + 7) / 8),
        shift_(static_cast<int>((0 - (position + bits)) % 8)),
        mask_(((uint64_t{1} << bits) - 1) << shift_) {
    for (const uint8_t byte : bytes_) window_ = window_ << 8 | byte;
  }

  uint64_t value() const { return (window_ & mask_) >> shift_; }

  void Add(uint64_t addend) {
    // The mask drops the carry, so a 4-bit 9 plus 8 gives 1, and the neighbours' bits stay as they
    // are.
    uint64_t window = (window_ & ~mask_) | ((window_ + (addend << shift_)) & mask_);
    for (auto byte = bytes_.rbegin(); byte != bytes_.rend(); ++byte, window >>= 8) {
      *byte = static_cast<uint8_t>(window);
    }
  }

 private:
  std::span<uint8_t> bytes_;
  // Must be declared before `mask_`, whose initializer uses it.
  int shift_;
  uint64_t mask_;
  uint64_t window_ = 0;
};

void AddLeftPackedSamples(const Predictor& predictor, uint8_t* row) {
  const uint64_t pixel_bits = int64_t{predictor.colors} * predictor.bits;
  const uint64_t row_bits = pixel_bits * predictor.columns;
  for (uint64_t position = pixel_bits; position < row_bits; position += predictor.bits) {
    const uint64_t left = PackedSample(row, position - pixel_bits, predictor.bits).value();
    PackedSample(row, position, predictor.bits).Add(left);
  }
}

}  // namespace

std::optional<Predictor> Predictor::From(const KW_PredictorParameters& parameters) {
  const auto [number, colors, bits, columns] = parameters;
  // Without prediction the other values are not looked at, so even negative ones pass.
  if (number != kTiffPredictor && number < kFirstPngPredictor) return Predictor{};
  const Kind kind = number == kTiffPredictor ? Kind::kTiff : Kind::kPng;
  const std::optional<int32_t> row_bytes = RowBytes({colors, bits, columns});
  if (!row_bytes || (kind == Kind::kTiff && bits > kWidestTiffSample)) return std::nullopt;
  return Predictor{kind, colors, bits, columns, static_cast<size_t>(*row_bytes)};
}

void KW_PngPredictRow(const Predictor& predictor, const uint8_t* raw, const uint8_t* above,
                      uint8_t* dest) {
  // With no columns a pixel may still have bytes, which AddPrediction would write into an empty
  // row.
  if (predictor.row_bytes == 0) return;
  // Read before the move, which overwrites this byte when `dest` equals `raw`.
  const uint8_t filter = raw[0];
  std::memmove(dest, raw + 1, predictor.row_bytes);
  const std::span row(dest, predictor.row_bytes);
  const size_t pixel_bytes = *RowBytes({predictor.colors, predictor.bits});
  switch (filter) {
    case kSub:
      return AddPrediction(row, above, pixel_bytes, [](int left, int, int) { return left; });
    case kUp:
      return AddPrediction(row, above, pixel_bytes, [](int, int up, int) { return up; });
    case kAverage:
      return AddPrediction(row, above, pixel_bytes,
                           [](int left, int up, int) { return (left + up) / 2; });
    case kPaeth:
      return AddPrediction(row, above, pixel_bytes,
                           [](auto... bytes) { return KW_PaethPredictor(bytes...); });
    // Unknown filter types are treated like kNoFilter: the bytes stay as moved.
    default:
      return;
  }
}

void KW_PngPredictBuffer(const Predictor& predictor, KW_Buffer<uint8_t>& data) {
  const size_t row_bytes = predictor.row_bytes;
  // For row_bytes 4, 9 bytes make 10 / 5 = 2 rows, the last of which borrows the zero; 8 bytes
  // make only 1.
  const size_t rows = (data.size() + 1) / (row_bytes + 1);
  uint8_t* const block = data.Release();
  for (size_t y = 0; y < rows; ++y) {
    // Results close up over the filter bytes. With row_bytes 4, row 2 is read from offset 10 and
    // written to offset 8, so it does not touch the input of later rows.
    uint8_t* const dest = block + y * row_bytes;
    KW_PngPredictRow(predictor, dest + y, y ? dest - row_bytes : nullptr, dest);
  }
  block[rows * row_bytes] = 0;
  data = KW_Buffer<uint8_t>::Adopt(block, rows * row_bytes);
}

void KW_TiffPredictRow(const Predictor& predictor, uint8_t* row) {
  switch (predictor.bits) {
    case 8:
      return AddLeftSamples<uint8_t>(predictor, row);
    case 16:
      return AddLeftSamples<uint16_t>(predictor, row);
    // Takes 32-bit samples too, not just those that share bytes.
    default:
      return AddLeftPackedSamples(predictor, row);
  }
}

void KW_TiffPredictBuffer(const Predictor& predictor, std::span<uint8_t> data) {
  // Taking empty rows off `data` would never shorten it, and the loop would not end.
  if (predictor.row_bytes == 0) return;
  for (; data.size() >= predictor.row_bytes; data = data.subspan(predictor.row_bytes)) {
    KW_TiffPredictRow(predictor, data.data());
  }
}

}  // namespace codec
