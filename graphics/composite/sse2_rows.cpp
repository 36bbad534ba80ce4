// Four pixels at a time, one in each 32-bit lane. The even and the odd bytes of the pixels are
// worked on apart, as 16-bit values, which needs no shuffles.

#include "graphics/composite/sse2_rows.h"

#include <emmintrin.h>

namespace {

using Vector = __m128i;

constexpr int32_t kLanes = 4;
// Real images consist mostly of stretches that are wholly covered or wholly uncovered. They are
// looked for in blocks of this many pixels.
constexpr int32_t kBlock = 16;

Vector Load(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const Vector*>(bytes));
}

void Store(uint8_t* bytes, Vector value) {
  _mm_storeu_si128(reinterpret_cast<Vector*>(bytes), value);
}

// Skipping blocks defeats the processor's own prefetching. The address may lie past the buffer.
void PrefetchAhead(const uint8_t* bytes) {
  constexpr uintptr_t kDistance = 1024;
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(bytes) + kDistance));
}

Vector EvenBytes(Vector bytes) { return _mm_and_si128(bytes, _mm_set1_epi16(0xFF)); }

Vector OddBytes(Vector bytes) { return _mm_srli_epi16(bytes, 8); }

Vector JoinBytes(Vector even, Vector odd) { return _mm_or_si128(even, _mm_slli_epi16(odd, 8)); }

// (x + 1) * 257 >> 16 is the truncated quotient for every x below 65535.
Vector DivideBy255(Vector x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

Vector Product(Vector a, Vector b) { return DivideBy255(_mm_mullo_epi16(a, b)); }

Vector Mix(Vector from, Vector to, Vector weight) {
  const Vector rest = _mm_xor_si128(weight, _mm_set1_epi16(0xFF));
  return DivideBy255(_mm_add_epi16(_mm_mullo_epi16(from, rest), _mm_mullo_epi16(to, weight)));
}

// The colour bytes of `colors` under the fourth bytes of `fourth`.
Vector WithFourthBytes(Vector colors, Vector fourth) {
  const Vector color_bits = _mm_set1_epi32(0xFFFFFF);
  return _mm_or_si128(_mm_and_si128(color_bits, colors), _mm_andnot_si128(color_bits, fourth));
}

// A bit for each byte that equals `value`.
int MatchBytes(Vector bytes, uint8_t value) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value))));
}

// Readers of pixels. None touches a byte beyond its four pixels.

struct OneColor {
  static constexpr int kStep = 0;
  static Vector Read(const uint8_t* pixel) { return _mm_shuffle_epi32(_mm_loadu_si32(pixel), 0); }
};

struct FourBytePixels {
  static constexpr int kStep = 4;
  static Vector Read(const uint8_t* pixels) { return Load(pixels); }
  static void Write(uint8_t* pixels, Vector value) { Store(pixels, value); }
  static void WriteColors(uint8_t* pixels, Vector colors) {
    Write(pixels, WithFourthBytes(colors, Read(pixels)));
  }
};

struct ThreeBytePixels {
  static constexpr int kStep = 3;

  // The fourth byte of each lane means nothing.
  static Vector Read(const uint8_t* pixels) {
    const Vector last = _mm_srli_epi32(_mm_loadu_si32(pixels + 8), 8);
    return _mm_unpacklo_epi64(
        _mm_unpacklo_epi32(_mm_loadu_si32(pixels), _mm_loadu_si32(pixels + 3)),
        _mm_unpacklo_epi32(_mm_loadu_si32(pixels + 6), last));
  }

  static void Write(uint8_t* pixels, Vector value) {
    const Vector pairs = _mm_or_si128(_mm_and_si128(value, Pixel(0)),
                                      _mm_and_si128(_mm_srli_epi64(value, 8), Pixel(24)));
    const Vector second_pair = _mm_srli_si128(pairs, 8);
    _mm_storeu_si64(pixels, _mm_or_si128(pairs, _mm_slli_epi64(second_pair, 48)));
    _mm_storeu_si32(pixels + 8, _mm_srli_epi64(second_pair, 16));
  }

  static void WriteColors(uint8_t* pixels, Vector colors) { Write(pixels, colors); }

 private:
  // Selects the pixel that starts at `bit` in each half of a vector.
  static Vector Pixel(int bit) { return _mm_set1_epi64x(int64_t{0xFFFFFF} << bit); }
};

// Readers of coverage. Read gives it in the low byte of each lane, and BlockIs says whether a whole
// block has one value.

struct CoverageInRow {
  static constexpr int kStep = 1;

  static Vector Read(const uint8_t* coverage, Vector /*colors*/) {
    const Vector zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_loadu_si32(coverage), zero), zero);
  }

  static bool BlockIs(uint8_t value, const uint8_t* coverage, const uint8_t* /*colors*/) {
    return MatchBytes(Load(coverage), value) == 0xFFFF;
  }
};

struct CoverageInPixel {
  static constexpr int kStep = 4;

  static Vector Read(const uint8_t* /*coverage*/, Vector colors) {
    return _mm_srli_epi32(colors, 24);
  }

  static bool BlockIs(uint8_t value, const uint8_t* coverage, const uint8_t* colors) {
    constexpr int kAlphaBytes = 0x8888;
    if (*coverage != value) return false;
    int matches = kAlphaBytes;
#pragma GCC unroll 4
    for (int32_t x = 0; x < kBlock; x += kLanes)
      matches &= MatchBytes(Load(colors + x * kStep), value);
    return matches == kAlphaBytes;
  }
};

// Operators. Apply gives four destination pixels from the old ones, the colours and the coverage.
// Cover writes them at full coverage, and kKeepsUncovered says that coverage 0 changes nothing.

// The fourth byte has weight 0 and so keeps its value.
template <Vector (*kBlend)(Vector backdrop, Vector source)>
Vector MixColors(Vector dest, Vector colors, Vector weight) {
  const Vector blue_red = EvenBytes(dest);
  const Vector green_fourth = OddBytes(dest);
  return JoinBytes(Mix(blue_red, kBlend(blue_red, EvenBytes(colors)),
                       _mm_or_si128(weight, _mm_slli_epi32(weight, 16))),
                   Mix(green_fourth, kBlend(green_fourth, OddBytes(colors)), weight));
}

Vector TakeSource(Vector /*backdrop*/, Vector source) { return source; }

template <Vector (*kBlend)(Vector, Vector)>
struct OntoOpaque {
  static constexpr bool kKeepsUncovered = true;

  static Vector Apply(Vector dest, Vector colors, Vector coverage) {
    return MixColors<kBlend>(dest, colors, coverage);
  }

  template <class Dest>
  static void Cover(uint8_t* pixels, Vector colors) {
    const Vector dest = Dest::Read(pixels);
    Dest::WriteColors(pixels, JoinBytes(kBlend(EvenBytes(dest), EvenBytes(colors)),
                                        kBlend(OddBytes(dest), OddBytes(colors))));
  }
};

template <Takeover kTakeover>
struct NormalOntoArgb {
  static constexpr bool kKeepsUncovered = kTakeover != Takeover::kAlways;

  template <class Dest>
  static void Cover(uint8_t* pixels, Vector colors) {
    Dest::Write(pixels, WithFourthBytes(colors, _mm_set1_epi8(-1)));
  }

  static Vector Apply(Vector dest, Vector colors, Vector coverage) {
    const Vector backdrop_alpha = _mm_srli_epi32(dest, 24);
    const Vector alpha =
        _mm_sub_epi16(_mm_add_epi16(backdrop_alpha, coverage), Product(backdrop_alpha, coverage));
    // Operands this small leave the truncated quotient of floats exact.
    const Vector full = _mm_set1_epi32(255);
    Vector weight =
        _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_mullo_epi16(coverage, full)),
                                    _mm_cvtepi32_ps(_mm_max_epi16(alpha, _mm_set1_epi32(1)))));
    if constexpr (kTakeover == Takeover::kAlways) {
      const Vector transparent = _mm_cmpeq_epi32(backdrop_alpha, _mm_setzero_si128());
      weight = _mm_or_si128(weight, _mm_and_si128(transparent, full));
    }
    return WithFourthBytes(MixColors<TakeSource>(dest, colors, weight), _mm_slli_epi32(alpha, 24));
  }
};

template <class Action>
void ForEachVector(int32_t block_start, Action action) {
#pragma GCC unroll 4
  for (int32_t x = 0; x < kBlock; x += kLanes) action(block_start + x);
}

template <class Colors, class Coverage, class Operator, class Dest>
[[gnu::flatten]] int32_t CompositeVectors(RowRule /*rule*/, PixelRun run) {
  const auto colors_at = [=](int32_t x) { return Colors::Read(run.color + x * Colors::kStep); };
  const auto block_is = [=](uint8_t value, int32_t x) {
    return Coverage::BlockIs(value, run.coverage + x * Coverage::kStep,
                             run.color + x * Colors::kStep);
  };
  const auto apply = [=](int32_t x) {
    uint8_t* dest = run.dest + x * Dest::kStep;
    const Vector colors = colors_at(x);
    const Vector coverage = Coverage::Read(run.coverage + x * Coverage::kStep, colors);
    Dest::Write(dest, Operator::Apply(Dest::Read(dest), colors, coverage));
  };
  const auto cover = [=](int32_t x) {
    Operator::template Cover<Dest>(run.dest + x * Dest::kStep, colors_at(x));
  };

  int32_t x = 0;
  for (; x + kBlock <= run.count; x += kBlock) {
    PrefetchAhead(run.dest + x * Dest::kStep);
    if (block_is(0xFF, x)) {
      ForEachVector(x, cover);
    } else if (!Operator::kKeepsUncovered || !block_is(0, x)) {
      ForEachVector(x, apply);
    }
  }
  for (; x + kLanes <= run.count; x += kLanes) apply(x);
  return x;
}

template <class Operator, class Dest>
RowCompositor::VectorLoop SelectReaders(const RowRule& rule) {
  if (rule.coverage_step == CoverageInPixel::kStep) {
    return CompositeVectors<FourBytePixels, CoverageInPixel, Operator, Dest>;
  }
  switch (rule.color_step) {
    case OneColor::kStep:
      return CompositeVectors<OneColor, CoverageInRow, Operator, Dest>;
    case ThreeBytePixels::kStep:
      return CompositeVectors<ThreeBytePixels, CoverageInRow, Operator, Dest>;
    default:
      return CompositeVectors<FourBytePixels, CoverageInRow, Operator, Dest>;
  }
}

template <class Dest>
RowCompositor::VectorLoop SelectOntoOpaque(const RowRule& rule) {
  switch (rule.blend_type) {
    case KW_BlendType::kNormal:
      return SelectReaders<OntoOpaque<TakeSource>, Dest>(rule);
    case KW_BlendType::kMultiply:
      return SelectReaders<OntoOpaque<Product>, Dest>(rule);
    default:
      return nullptr;
  }
}

RowCompositor::VectorLoop SelectOntoArgb(const RowRule& rule) {
  if (rule.blend_type != KW_BlendType::kNormal) return nullptr;
  if (rule.takeover == Takeover::kAlways) {
    return SelectReaders<NormalOntoArgb<Takeover::kAlways>, FourBytePixels>(rule);
  }
  return SelectReaders<NormalOntoArgb<Takeover::kWhenCovered>, FourBytePixels>(rule);
}

}  // namespace

RowCompositor::VectorLoop SelectSse2Loop(const RowRule& rule) {
  if (rule.replaces && rule.color_step == rule.DestStep()) return nullptr;  // A block copy.
  switch (rule.dest_format) {
    case KW_BitmapFormatCode::kRgb24:
      return SelectOntoOpaque<ThreeBytePixels>(rule);
    case KW_BitmapFormatCode::kRgb32:
      return SelectOntoOpaque<FourBytePixels>(rule);
    case KW_BitmapFormatCode::kArgb32:
      return SelectOntoArgb(rule);
    default:
      return nullptr;
  }
}

void MultiplyCoverage(uint8_t* dest, const uint8_t* first, const uint8_t* second, int32_t count) {
  constexpr int32_t kBytes = sizeof(Vector);
  int32_t i = 0;
  for (; i + kBytes <= count; i += kBytes) {
    const Vector a = Load(first + i);
    const Vector b = Load(second + i);
    Store(dest + i,
          JoinBytes(Product(EvenBytes(a), EvenBytes(b)), Product(OddBytes(a), OddBytes(b))));
  }
  for (; i < count; ++i) dest[i] = static_cast<uint8_t>(first[i] * second[i] / 255);
}
