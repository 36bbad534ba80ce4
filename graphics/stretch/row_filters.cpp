#include "graphics/stretch/row_filters.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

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

// Even boxes. The general filters weight every byte and add the products; these add the bytes, in
// 16 bits, and weight the sum once. Both are exact, so the results are the same.

// The 16-bit lanes hold sums of bytes; the high half of each product is the sum weighted.
Vector WeightSums(Vector sums, Vector weight) { return _mm_mulhi_epu16(sums, weight); }

Vector EvenWeight(int32_t weight) { return _mm_set1_epi16(static_cast<int16_t>(weight)); }

Vector WidenLow(Vector bytes) { return _mm_unpacklo_epi8(bytes, _mm_setzero_si128()); }

Vector LoadEight(const uint8_t* bytes) {
  return _mm_loadl_epi64(reinterpret_cast<const Vector*>(bytes));
}

// Calls `run` with the tap count, as a constant for the common factors so that their loops unroll.
template <class Run>
void WithTapCount(int32_t count, Run run) {
  switch (count) {
    case 2:
      return run(std::integral_constant<int32_t, 2>());
    case 3:
      return run(std::integral_constant<int32_t, 3>());
    case 4:
      return run(std::integral_constant<int32_t, 4>());
    default:
      return run(count);
  }
}

// Runs `sum` (source box, dest pixel) over the row's boxes. Its loads may read up to `reach` bytes
// past a box, into the boxes after it; those at the highest addresses have too few after them and
// are summed from copies.
template <int kStep, class Sum>
void ForEachBox(const HorizontalJob& job, const EvenTaps& even, int32_t reach, Sum sum) {
  const int32_t first = job.weights.At(job.dest_min).start - job.source_min;
  const uint8_t* box = job.source.pixels + ptrdiff_t{first} * kStep;
  const ptrdiff_t stride = ptrdiff_t{even.stride} * kStep;
  const int32_t box_bytes = even.count * kStep;
  const int32_t copied = std::min(job.width, (reach + box_bytes - 1) / box_bytes);
  const auto sum_copy = [&](const uint8_t* pixels, uint8_t* dest) {
    std::array<uint8_t, kMaxEvenTaps * kStep + kRowSlack> copy;
    std::memcpy(copy.data(), pixels, box_bytes);
    std::memset(copy.data() + box_bytes, 0, kRowSlack);
    sum(copy.data(), dest);
  };

  const int32_t direct_begin = stride < 0 ? copied : 0;
  const int32_t direct_end = stride < 0 ? job.width : job.width - copied;
  uint8_t* dest = job.dest.pixels;
  int32_t x = 0;
  for (; x < direct_begin; ++x, box += stride, dest += kStep) sum_copy(box, dest);
  for (; x < direct_end; ++x, box += stride, dest += kStep) sum(box, dest);
  for (; x < job.width; ++x, box += stride, dest += kStep) sum_copy(box, dest);
}

void HorizontalEvenGray(const HorizontalJob& job) {
  const EvenTaps even = *job.weights.Even();
  WithTapCount(even.count, [&](auto count) {
    // The bytes of a last group of fewer than eight are shifted up, out of the sum.
    const int32_t surplus = (8 - count % 8) % 8;
    const Vector tail_shift = _mm_cvtsi32_si128(surplus * 8);
    const int32_t whole = count / 8 * 8;
    ForEachBox<1>(job, even, surplus, [=](const uint8_t* source, uint8_t* dest) {
      Vector sums = _mm_setzero_si128();
      for (int32_t i = 0; i < whole; i += 8) {
        sums = _mm_add_epi64(sums, _mm_sad_epu8(LoadEight(source + i), _mm_setzero_si128()));
      }
      if (whole < count) {
        const Vector tail = _mm_sll_epi64(LoadEight(source + whole), tail_shift);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(tail, _mm_setzero_si128()));
      }
      const auto sum = static_cast<uint32_t>(_mm_cvtsi128_si32(sums));
      *dest = static_cast<uint8_t>(std::min(sum * even.weight >> kWeightBits, 255u));
    });
  });
}

// Pairs of pixels are added lane by lane, and the two halves of the pairs at the end. With three
// bytes to a pixel, the bytes past a pair only reach lanes that are not kept.
template <int kStep>
void HorizontalEvenColor(const HorizontalJob& job) {
  const EvenTaps even = *job.weights.Even();
  const Vector weights = EvenWeight(even.weight);
  WithTapCount(even.count, [&](auto count) {
    const int32_t pairs_end = count / 2 * 2 * kStep;
    // Eight bytes hold a pair, and four a pixel.
    const int32_t reach = count % 2 ? 4 - kStep : 8 - 2 * kStep;
    ForEachBox<kStep>(job, even, reach, [=](const uint8_t* source, uint8_t* dest) {
      Vector sums = _mm_setzero_si128();
      for (int32_t i = 0; i < pairs_end; i += 2 * kStep) {
        sums = _mm_add_epi16(sums, WidenLow(LoadEight(source + i)));
      }
      sums = _mm_add_epi16(sums, _mm_srli_si128(sums, 2 * kStep));
      if (count % 2) sums = _mm_add_epi16(sums, WidenLow(_mm_loadu_si32(source + pairs_end)));
      _mm_storeu_si32(dest, _mm_packus_epi16(WeightSums(sums, weights), sums));
    });
  });
}

template <int kStep, uint32_t kFixedBits = 0>
void VerticalEven(const VerticalJob& job) {
  const Vector fixed = _mm_set1_epi32(static_cast<int32_t>(kFixedBits));
  const Vector weights = EvenWeight(job.taps.weights[0]);
  const VerticalJob local = job;
  WithTapCount(local.taps.count, [&](auto count) {
    for (int32_t i = 0; i < local.width * kStep; i += kVectorBytes) {
      const uint8_t* top = local.source.pixels + i;
      Vector low = _mm_setzero_si128();
      Vector high = _mm_setzero_si128();
      for (int32_t tap = 0; tap < count; ++tap) {
        const Vector row =
            _mm_loadu_si128(reinterpret_cast<const Vector*>(top + tap * local.pitch));
        low = _mm_add_epi16(low, WidenLow(row));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(row, _mm_setzero_si128()));
      }
      const Vector bytes = _mm_packus_epi16(WeightSums(low, weights), WeightSums(high, weights));
      _mm_storeu_si128(reinterpret_cast<Vector*>(local.dest.pixels + i),
                       _mm_or_si128(bytes, fixed));
    }
  });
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

// The filters of an opaque format. Those with alpha have no even ones, as alpha weights each tap by
// its own pixel.
template <class Horizontal, class Vertical>
RowFilters Opaque(bool even_across, bool even_down, Horizontal general_across,
                  Horizontal even_across_filter, Vertical general_down, Vertical even_down_filter) {
  return {.horizontal = even_across ? even_across_filter : general_across,
          .vertical = even_down ? even_down_filter : general_down,
          .reads_only_its_pixels = even_across};
}

}  // namespace

RowFilters SelectRowFilters(KW_BitmapFormatCode format, bool even_across, bool even_down) {
  using enum KW_BitmapFormatCode;
  switch (format) {
    case kRgb24:
      return Opaque(even_across, even_down, HorizontalColor<3>, HorizontalEvenColor<3>,
                    VerticalOpaque<3>, VerticalEven<3>);
    case kRgb32:
      return Opaque(even_across, even_down, HorizontalColor<4>, HorizontalEvenColor<4>,
                    VerticalOpaque<4, 0xFF000000>, VerticalEven<4, 0xFF000000>);
    case kCmyk32:
      return Opaque(even_across, even_down, HorizontalColor<4>, HorizontalEvenColor<4>,
                    VerticalOpaque<4>, VerticalEven<4>);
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
      return Opaque(even_across, even_down, HorizontalGray, HorizontalEvenGray, VerticalOpaque<1>,
                    VerticalEven<1>);
  }
}
