// Every row loop is a product of two small parts: a mode, which blends two pixels of one colour
// space, and a writer, which mixes the result into an opaque or a translucent destination.

#include "graphics/composite/row_compositor.h"

#include <array>
#include <cstring>
#include <utility>

#include "graphics/composite/blend.h"
#include "graphics/composite/sse2_rows.h"

namespace {

using enum ColorSpace;

// From `from` at weight 0 to `to` at weight 255.
constexpr uint32_t Mix(uint32_t from, uint32_t to, uint32_t weight) {
  // The division truncates: Mix(100, 200, 128) is 38300 / 255 = 150. A weight above 255 would wrap
  // 255 - weight around.
  return (from * (255 - weight) + to * weight) / 255;
}

// For byte operands the result fits a byte and is never below the larger one: 128 with 128 gives
// 256 - 64 = 192.
constexpr uint32_t Union(uint32_t alpha, uint32_t other) {
  return alpha + other - alpha * other / 255;
}

// In the modes, kFadesWithBackdrop says that the more transparent the backdrop is, the more the
// unblended source colour shows in place of the blended one.

template <ColorSpace kSpace, KW_BlendType kType>
struct Separable {
  static constexpr int kChannels = ChannelCount(kSpace);
  static constexpr bool kFadesWithBackdrop = kSpace != kGray && kType != KW_BlendType::kNormal;

  static auto Blend(KW_BlendType, const uint8_t* backdrop, const uint8_t* source) {
    // Inks are blended as the light that they leave.
    constexpr int32_t kInvert = kSpace == kCmyk ? 0xFF : 0;
    std::array<int32_t, kChannels> blended;
#pragma GCC unroll 4
    for (int i = 0; i < kChannels; ++i) {
      // For CMYK the XOR turns both inks into light and the result back into ink, so ink 255
      // enters the blend as 0.
      blended[i] = KW_BlendChannel(kType, backdrop[i] ^ kInvert, source[i] ^ kInvert) ^ kInvert;
    }
    return blended;
  }
};

template <ColorSpace kSpace, bool kFades>
struct NonSeparable {
  static constexpr int kChannels = ChannelCount(kSpace);
  static constexpr bool kFadesWithBackdrop = kSpace != kGray && kFades;

  static auto Blend(KW_BlendType type, const uint8_t* backdrop, const uint8_t* source) {
    if constexpr (kSpace == kCmyk) {
      return KW_BlendNonSeparableCmyk(type, source, backdrop);
    } else if constexpr (kSpace == kRgb) {
      return KW_BlendNonSeparable(type, source, backdrop);
    } else {
      // Gray has no hue or saturation to exchange, so only luminosity takes the source; the other
      // types leave the backdrop value.
      return std::array<int32_t, 1>{type == KW_BlendType::kLuminosity ? *source : *backdrop};
    }
  }
};

template <class Mode>
void WriteOpaque(RowRule rule, PixelRun run) {
  const int dest_step = rule.DestStep();
  for (int32_t x = 0; x < run.count; ++x) {
    const uint32_t coverage = run.coverage[x * rule.coverage_step];
    if (coverage == 0) continue;
    uint8_t* dest = run.dest + x * dest_step;
    // The whole pixel is blended before any channel is written, because a non-separable mode needs
    // all the old channels.
    const auto blended = Mode::Blend(rule.blend_type, dest, run.color + x * rule.color_step);
#pragma GCC unroll 4
    for (int i = 0; i < Mode::kChannels; ++i) {
      dest[i] = static_cast<uint8_t>(Mix(dest[i], blended[i], coverage));
    }
  }
}

template <class Mode>
void WriteTranslucent(RowRule rule, PixelRun run) {
  const int dest_step = rule.DestStep();
  const int alpha_step = rule.DestAlphaStep();
  for (int32_t x = 0; x < run.count; ++x) {
    const uint32_t coverage = run.coverage[x * rule.coverage_step];
    const uint8_t* color = run.color + x * rule.color_step;
    uint8_t* dest = run.dest + x * dest_step;
    uint8_t& alpha = run.dest_alpha[x * alpha_step];
    // Kept as a copy, since `alpha` refers to the destination and is overwritten before the colour
    // loop needs the old value.
    const uint32_t backdrop_alpha = alpha;
    // This has to come before the skip below: with kAlways the colour is taken even at coverage 0,
    // leaving alpha 0. kNever is 256, which no coverage byte reaches, so there the pixel goes on
    // to be blended.
    if (backdrop_alpha == 0 && coverage >= static_cast<uint32_t>(rule.takeover)) {
      std::memmove(dest, color, Mode::kChannels);
      alpha = static_cast<uint8_t>(coverage);
      continue;
    }
    if (coverage == 0) continue;

    const uint32_t result_alpha = Union(backdrop_alpha, coverage);
    // The source's share of the resulting alpha: backdrop 128 and coverage 128 give 192, so the
    // weight is 32640 / 192 = 170. Coverage is above 0 here and the divisor is at least as large,
    // so the weight stays within 1 to 255.
    const uint32_t weight = coverage * 255 / result_alpha;
    const auto blended = Mode::Blend(rule.blend_type, dest, color);
    alpha = static_cast<uint8_t>(result_alpha);
#pragma GCC unroll 4
    for (int i = 0; i < Mode::kChannels; ++i) {
      uint32_t shown = blended[i];
      if constexpr (Mode::kFadesWithBackdrop) shown = Mix(color[i], shown, backdrop_alpha);
      dest[i] = static_cast<uint8_t>(Mix(dest[i], shown, weight));
    }
  }
}

// A mask destination has no colours: its own bytes accumulate the coverage, and run.color is not
// read.
void WriteMask(RowRule rule, PixelRun run) {
  for (int32_t x = 0; x < run.count; ++x) {
    run.dest[x] = static_cast<uint8_t>(Union(run.dest[x], run.coverage[x * rule.coverage_step]));
  }
}

template <int kChannels>
void Replace(RowRule rule, PixelRun run) {
  const int dest_step = rule.DestStep();
  // Equal steps let the row go as one block, any fourth byte included. Otherwise only the colour
  // channels are copied, and a step of 0 repeats one colour.
  if (rule.color_step == dest_step) {
    std::memmove(run.dest, run.color, static_cast<size_t>(run.count) * dest_step);
  } else {
    for (int32_t x = 0; x < run.count; ++x) {
      std::memmove(run.dest + x * dest_step, run.color + x * rule.color_step, kChannels);
    }
  }
  // The alpha is set after the copy, which for ARGB may have brought the source's fourth byte
  // along.
  if (!run.dest_alpha) return;
  const int alpha_step = rule.DestAlphaStep();
  for (int32_t x = 0; x < run.count; ++x) run.dest_alpha[x * alpha_step] = 0xFF;
}

template <class Mode>
RowCompositor::Loop SelectWriter(const RowRule& rule) {
  return IsAlphaFormat(rule.dest_format) ? WriteTranslucent<Mode> : WriteOpaque<Mode>;
}

template <ColorSpace kSpace, int... kTypes>
RowCompositor::Loop SelectSeparable(const RowRule& rule, std::integer_sequence<int, kTypes...>) {
  // The runtime blend type indexes this table, so an entry's position has to equal its enum value.
  // A type outside the table uses entry 0.
  constexpr std::array kSelectors = {
      SelectWriter<Separable<kSpace, static_cast<KW_BlendType>(kTypes)>>...};
  const auto type = static_cast<size_t>(rule.blend_type);
  return kSelectors[type < kSelectors.size() ? type : 0](rule);
}

template <ColorSpace kSpace>
RowCompositor::Loop SelectMode(const RowRule& rule) {
  if (rule.replaces) return Replace<ChannelCount(kSpace)>;
  if (!IsNonSeparable(rule.blend_type)) {
    constexpr int kSeparableTypes = static_cast<int>(KW_BlendType::kExclusion) + 1;
    return SelectSeparable<kSpace>(rule, std::make_integer_sequence<int, kSeparableTypes>());
  }
  // The colour of a mask blends at full strength, however transparent the backdrop is.
  if (rule.color_step == 0) return SelectWriter<NonSeparable<kSpace, false>>(rule);
  return SelectWriter<NonSeparable<kSpace, true>>(rule);
}

RowCompositor::Loop SelectLoop(const RowRule& rule) {
  if (IsMaskFormat(rule.dest_format)) return WriteMask;
  const ColorSpace space = PixelLayout::Of(rule.dest_format).space;
  if (space == kGray) return SelectMode<kGray>(rule);
  return space == kRgb ? SelectMode<kRgb>(rule) : SelectMode<kCmyk>(rule);
}

}  // namespace

// The scalar loop is chosen even when a vector loop exists, because it finishes the pixels left
// over.
RowCompositor::RowCompositor(const RowRule& rule)
    : rule_(rule), loop_(SelectLoop(rule)), vector_loop_(SelectSse2Loop(rule)) {}

void RowCompositor::Composite(PixelRun run) const {
  if (vector_loop_) {
    const int32_t done = vector_loop_(rule_, run);
    if (done == run.count) return;
    // Of 23 pixels the vector loop does 16 and then 4, so the scalar loop starts at pixel 20 and
    // does 3.
    run.dest += done * rule_.DestStep();
    // A null pointer must stay null, because Replace recognises an opaque destination by it.
    if (run.dest_alpha) run.dest_alpha += done * rule_.DestAlphaStep();
    run.color += done * rule_.color_step;
    run.coverage += done * rule_.coverage_step;
    run.count -= done;
  }
  loop_(rule_, run);
}
