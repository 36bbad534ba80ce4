#include "graphics/stretch/row_filters.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Vector = __m128i;

constexpr int32_t kMaxSum = 0xFF << kWeightBits;
// Multiplying a weight by an alpha loses up to one unit. Over more taps than this the losses would
// fade the image by whole levels, so each is carried into the next tap.
constexpr int32_t kMaxTruncatedTaps = kFullWeight / 256;
constexpr int32_t kVectorBytes = sizeof(Vector);
static_assert(kRowSlack >= kVectorBytes);

uint32_t ClampSum(int32_t sum) { return std::clamp(sum, 0, kMaxSum); }

uint8_t SumToByte(int32_t sum) { return static_cast<uint8_t>(ClampSum(sum) >> kWeightBits); }

// Two weights, ready to multiply pairs of bytes. A weight needs 18 bits and SSE2 multiplies 16, so
// its low byte and the rest are multiplied apart.
class WeightPair {
 public:
  explicit WeightPair(const int32_t* weights) {
    const Vector both = _mm_loadu_si64(weights);
    const Vector parts =
        _mm_packs_epi32(_mm_and_si128(both, _mm_set1_epi32(0xFF)), _mm_srai_epi32(both, 8));
    low_ = _mm_shuffle_epi32(parts, _MM_SHUFFLE(0, 0, 0, 0));
    high_ = _mm_shuffle_epi32(parts, _MM_SHUFFLE(2, 2, 2, 2));
  }

  // Adds to each 32-bit sum the weighted pair of 16-bit values in the same lane.
  Vector Accumulate(Vector sums, Vector pairs) const {
    return _mm_add_epi32(_mm_add_epi32(sums, _mm_madd_epi16(pairs, low_)),
                         _mm_slli_epi32(_mm_madd_epi16(pairs, high_), 8));
  }

 private:
  Vector low_;
  Vector high_;
};

// SumToByte of sixteen sums.
Vector SumsToBytes(Vector a, Vector b, Vector c, Vector d) {
  const auto pack = [](Vector first, Vector second) {
    return _mm_packs_epi32(_mm_srai_epi32(first, kWeightBits), _mm_srai_epi32(second, kWeightBits));
  };
  return _mm_packus_epi16(pack(a, b), pack(c, d));
}

void HorizontalGray(const HorizontalJob& job) {
  for (int32_t x = 0; x < job.width; ++x) {
    const Taps taps = job.weights.At(job.dest_min + x);
    const uint8_t* source = job.source.pixels + (taps.start - job.source_min);
    int32_t sum = 0;
    for (int32_t i = 0; i < taps.count; ++i) sum += taps.weights[i] * source[i];
    job.dest.pixels[x] = SumToByte(sum);
  }
}

// Always filters four bytes. With three to a pixel the next pixel overwrites the fourth.
template <int kStep>
void HorizontalColor(const HorizontalJob& job) {
  const Vector zero = _mm_setzero_si128();
  uint8_t* dest = job.dest.pixels;
  for (int32_t x = job.dest_min, end = x + job.width; x < end; ++x, dest += kStep) {
    const Taps taps = job.weights.At(x);
    const uint8_t* source = job.source.pixels + (taps.start - job.source_min) * kStep;
    Vector sums = zero;
    for (int32_t i = 0; i < taps.count; i += 2, source += 2 * kStep) {
      const Vector pairs =
          _mm_unpacklo_epi8(_mm_loadu_si32(source), _mm_loadu_si32(source + kStep));
      sums = WeightPair(taps.weights + i).Accumulate(sums, _mm_unpacklo_epi8(pairs, zero));
    }
    _mm_storeu_si32(dest, SumsToBytes(sums, sums, sums, sums));
  }
}

// Pixels with alpha, and where a row keeps it.

template <int kChannelCount>
struct AlphaInPlane {
  static constexpr int kChannels = kChannelCount;
  static constexpr int kStep = kChannelCount;
  static constexpr bool kHasPlane = true;
  static auto& Alpha(const auto& row, int32_t x) { return row.alpha[x]; }
};

struct AlphaInPixel {
  static constexpr int kChannels = 3;
  static constexpr int kStep = 4;
  static constexpr bool kHasPlane = false;
  static auto& Alpha(const auto& row, int32_t x) { return row.pixels[x * kStep + kChannels]; }
};

template <class Pixel>
void HorizontalWithAlpha(const HorizontalJob& job) {
  for (int32_t x = 0; x < job.width; ++x) {
    const Taps taps = job.weights.At(job.dest_min + x);
    std::array<int32_t, Pixel::kChannels> sums{};
    int32_t alpha_sum = 0;
    const bool carries = taps.count > kMaxTruncatedTaps;
    int32_t carry = 0;
    for (int32_t i = 0; i < taps.count; ++i) {
      const int32_t column = taps.start - job.source_min + i;
      const int32_t product = taps.weights[i] * Pixel::Alpha(job.source, column) + carry;
      const int32_t weight = product / 255;
      if (carries) carry = product % 255;
      alpha_sum += weight;
#pragma GCC unroll 4
      for (int c = 0; c < Pixel::kChannels; ++c) {
        sums[c] += weight * job.source.pixels[column * Pixel::kStep + c];
      }
    }
#pragma GCC unroll 4
    for (int c = 0; c < Pixel::kChannels; ++c) {
      job.dest.pixels[x * Pixel::kStep + c] = SumToByte(sums[c]);
    }
    Pixel::Alpha(job.dest, x) = SumToByte(alpha_sum * 255);
  }
}

// The weighted sums down sixteen columns of bytes, four to a vector.
struct ColumnSums {
  Vector a, b, c, d;
};

[[gnu::always_inline]] inline ColumnSums SumColumns(const uint8_t* top, size_t pitch,
                                                    const Taps& taps) {
  const auto row = [=](int32_t tap) {
    return _mm_loadu_si128(reinterpret_cast<const Vector*>(top + tap * pitch));
  };
  const Vector zero = _mm_setzero_si128();
  ColumnSums sums{zero, zero, zero, zero};
  for (int32_t i = 0; i < taps.count; i += 2) {
    const WeightPair weights(taps.weights + i);
    const Vector first = row(i);
    const Vector second = i + 1 < taps.count ? row(i + 1) : zero;
    const Vector left = _mm_unpacklo_epi8(first, second);
    const Vector right = _mm_unpackhi_epi8(first, second);
    sums.a = weights.Accumulate(sums.a, _mm_unpacklo_epi8(left, zero));
    sums.b = weights.Accumulate(sums.b, _mm_unpackhi_epi8(left, zero));
    sums.c = weights.Accumulate(sums.c, _mm_unpacklo_epi8(right, zero));
    sums.d = weights.Accumulate(sums.d, _mm_unpackhi_epi8(right, zero));
  }
  return sums;
}

// kFixedBits are set in every 32-bit word of the result.
template <int kStep, uint32_t kFixedBits = 0>
void VerticalOpaque(const VerticalJob& job) {
  const Vector fixed = _mm_set1_epi32(static_cast<int32_t>(kFixedBits));
  const VerticalJob local = job;  // Spares reloading it after every store.
  for (int32_t i = 0; i < local.width * kStep; i += kVectorBytes) {
    const auto [a, b, c, d] = SumColumns(local.source.pixels + i, local.pitch, local.taps);
    _mm_storeu_si128(reinterpret_cast<Vector*>(local.dest.pixels + i),
                     _mm_or_si128(SumsToBytes(a, b, c, d), fixed));
  }
}

// Stores the sums of `count` columns, and of up to fifteen more.
void StoreColumnSums(int32_t* dest, const uint8_t* top, int32_t count, const VerticalJob& job) {
  for (int32_t i = 0; i < count; i += kVectorBytes) {
    const ColumnSums sums = SumColumns(top + i, job.pitch, job.taps);
    std::memcpy(dest + i, &sums, sizeof sums);
  }
}

template <class Pixel>
void VerticalWithAlpha(const VerticalJob& job) {
  constexpr int32_t kBatch = 16 * kVectorBytes;
  std::array<int32_t, kBatch * Pixel::kStep> pixel_sums;
  std::array<int32_t, kBatch> plane_sums;
  const PixelRow<int32_t> sums{pixel_sums.data(), plane_sums.data()};

  for (int32_t left = 0; left < job.width; left += kBatch) {
    const int32_t count = std::min(kBatch, job.width - left);
    StoreColumnSums(sums.pixels, job.source.pixels + left * Pixel::kStep, count * Pixel::kStep,
                    job);
    if constexpr (Pixel::kHasPlane) {
      StoreColumnSums(sums.alpha, job.source.alpha + left, count, job);
    }

    for (int32_t x = 0; x < count; ++x) {
      const uint32_t alpha = ClampSum(Pixel::Alpha(sums, x));
      uint8_t* dest = job.dest.pixels + (left + x) * Pixel::kStep;
#pragma GCC unroll 4
      for (int c = 0; c < Pixel::kChannels; ++c) {
        const uint32_t color = ClampSum(sums.pixels[x * Pixel::kStep + c]);
        dest[c] = static_cast<uint8_t>(alpha == 0 ? 0 : std::min(color * 255 / alpha, 255u));
      }
      Pixel::Alpha(job.dest, left + x) = static_cast<uint8_t>(alpha >> kWeightBits);
    }
  }
}

template <class Pixel>
constexpr RowFilters kAlphaFilters = {HorizontalWithAlpha<Pixel>, VerticalWithAlpha<Pixel>};

}  // namespace

RowFilters SelectRowFilters(KW_BitmapFormatCode format) {
  using enum KW_BitmapFormatCode;
  switch (format) {
    case kRgb24:
      return {HorizontalColor<3>, VerticalOpaque<3>};
    case kRgb32:
      return {HorizontalColor<4>, VerticalOpaque<4, 0xFF000000>};
    case kCmyk32:
      return {HorizontalColor<4>, VerticalOpaque<4>};
    case kArgb32:
      return kAlphaFilters<AlphaInPixel>;
    case kRgb24Alpha:
      return kAlphaFilters<AlphaInPlane<3>>;
    case kCmyk32Alpha:
      return kAlphaFilters<AlphaInPlane<4>>;
    case kIndexed8Alpha:
    case kCmykIndexed8Alpha:
      return kAlphaFilters<AlphaInPlane<1>>;
    default:
      return {HorizontalGray, VerticalOpaque<1>};
  }
}
