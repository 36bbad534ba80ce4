/*
 * Decodes a two-level image row by row with the arithmetic decoder, or in one go with the fax
 * decoder. Both ways first create and pay for the image; the arithmetic one then picks a row
 * decoder compiled for the template and loops over the rows, and can stop after a row and resume
 * later. A row is decoded a word at a time: a word inside a plain area is tried as a single run,
 * and the others go pixel by pixel.
 */
#include "codec/jbig2/generic_region.h"

#include <algorithm>

#include "codec/fax/fax_decoder.h"

namespace codec::jbig2 {
namespace {

using Parameters = KW_Jbig2GenericRegionDecoder::Parameters;

// Neighbouring pixels of one row, from `left` columns before the pixel being decoded.
struct Run {
  int left;
  int length;
};

// With nominal adaptive pixels a context is three runs: from the most significant bit down, those
// of the second row above, of the row above, and of the row itself.
struct Shape {
  // Template 0 has 5 + 7 + 4 = 16 bits, template 1 has 13, and templates 2 and 3 have 10.
  constexpr int ContextBits() const { return second_above.length + above.length + before; }

  Run second_above;
  Run above;
  int before;
  // The context of the decision, made before each row under typical prediction, that says whether
  // the row's typical state flips.
  uint32_t typical_context;
  std::array<Offset, 4> nominal;
  // The context bit that each nominal adaptive pixel fills. In template 0 the row above covers
  // columns -3 to 3 in bits 10 to 4, so {3, -1} is bit 4 and {-3, -1} is bit 10.
  std::array<int, 4> adaptive_bits;
};

constexpr Shape kShapes[] = {
    {{2, 5}, {3, 7}, 4, 0x9B25, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}},
    {{1, 4}, {2, 6}, 3, 0x0795, {{{3, -1}}}, {3}},
    {{1, 3}, {2, 5}, 2, 0x00E5, {{{2, -1}}}, {2}},
    {{0, 0}, {3, 6}, 4, 0x0195, {{{2, -1}}}, {4}},
};

// What the fast variant of a row leaves out.
struct NoExtras {
  NoExtras(const Parameters&, const KW_Jbig2Image&, int32_t) {}
  void BeginWord(int32_t) {}
  bool AllowsRun(uint64_t, int) const { return true; }
  uint32_t Adapt(uint32_t context, uint32_t) { return context; }
  bool NextIsSkipped() { return false; }
};

// Adaptive pixels away from their nominal places, and skipped pixels.
class Extras {
 public:
  Extras(const Parameters& parameters, const KW_Jbig2Image& image, int32_t y) {
    const GenericTemplate& pixels = parameters.pixels;
    const Shape& shape = kShapes[pixels.number];
    for (size_t i = 0; i < pixels.AdaptiveCount(); ++i) {
      // A pixel in its nominal place is already part of a run. A moved one has its bit cleared
      // from the runs' context and is put in by Adapt.
      if (pixels.adaptive[i] == shape.nominal[i]) continue;
      moved_[moved_count_++] = {AdaptivePixel(image, y, pixels.adaptive[i]),
                                shape.adaptive_bits[i]};
      kept_bits_ &= ~(1u << shape.adaptive_bits[i]);
    }
    if (parameters.skip) skip_row_ = PixelRow(*parameters.skip, y);
  }

  // Has to come before the other calls for a word, as it loads the skip bits and places the moved
  // pixels at `x`.
  void BeginWord(int32_t x) {
    for (size_t i = 0; i < moved_count_; ++i) moved_[i].pixel.BeginWord(x);
    skipped_ = skip_row_.Word(x / kWordPixels);
  }
  // Whether the word of `count` pixels from BeginWord on, if all are `fill`, sees only `fill` at
  // its moved pixels and skips none.
  bool AllowsRun(uint64_t fill, int count) const {
    // A skipped pixel takes no decision, so its word cannot be decoded as a run of `count`
    // decisions.
    if (skipped_ != 0) return false;
    for (size_t i = 0; i < moved_count_; ++i) {
      if (!moved_[i].pixel.StaysAt(fill, count)) return false;
    }
    return true;
  }
  [[gnu::always_inline]] uint32_t Adapt(uint32_t context, uint32_t history) {
    context &= kept_bits_;
    for (size_t i = 0; i < moved_count_; ++i) {
      context |= moved_[i].pixel.Next(history) << moved_[i].bit;
    }
    return context;
  }
  bool NextIsSkipped() {
    // The leftmost pixel is in the top bit, and each call brings the next one down to bit 0. Hence
    // exactly one call per pixel, in order.
    skipped_ = std::rotl(skipped_, 1);
    return skipped_ & 1;
  }

 private:
  struct Moved {
    AdaptivePixel pixel;
    int bit = 0;
  };

  std::array<Moved, 4> moved_;
  size_t moved_count_ = 0;
  uint32_t kept_bits_ = UINT32_MAX;
  PixelRow skip_row_;
  uint32_t skipped_ = 0;
};

// Whether the pixels that a run meets while a word is decoded all equal the bits of `fill`.
constexpr bool IsUniform(uint64_t window, Run run, uint64_t fill) {
  // While 32 pixels are decoded, a run of 7 moves over 31 + 7 = 38 pixels, the top bits of the
  // window, so 26 are shifted out. An empty run adds nothing to the context and must not prevent a
  // match.
  return run.length == 0 || (window ^ fill) >> (64 - (kWordPixels - 1 + run.length)) == 0;
}

// Gives the number of pixels that took a decision each: those outside white and black areas.
template <int kTemplate, class Variant>
int32_t DecodeRow(const Parameters& parameters, KW_Jbig2ArithDecoder& shared_decoder,
                  ContextSpan contexts, KW_Jbig2Image& image, int32_t y) {
  static constexpr Shape kShape = kShapes[kTemplate];
  constexpr uint32_t kBeforeMask = (1u << kShape.before) - 1;
  constexpr uint32_t kContextMask = (1u << kShape.ContextBits()) - 1;

  // Work is done on a copy, which has to be written back after the last word, or the next row
  // would start from the old state.
  KW_Jbig2ArithDecoder decoder = shared_decoder;
  Variant extras(parameters, image, y);
  const PixelRow second_row_above(image, y - 2);
  const PixelRow row_above(image, y - 1);
  uint8_t* const row = image.Row(y);
  const int32_t width = image.width();
  // The pixels decoded so far in this row, the newest in bit 0. Zero at the start stands for white
  // to the left of the image.
  uint32_t history = 0;
  int32_t singly = 0;
  for (int32_t x = 0; x < width; x += kWordPixels) {
    const int32_t count = std::min(kWordPixels, width - x);
    // Each window starts at the run's leftmost pixel for `x`, so that one shift per pixel keeps
    // the run in the top bits.
    uint64_t second_above = second_row_above.Window(x - kShape.second_above.left);
    uint64_t above = row_above.Window(x - kShape.above.left);

    extras.BeginWord(x);
    // Inside a white or black area the whole word has one context, and mostly no surprise.
    const uint64_t fill = 0 - uint64_t{history & 1};
    // SkipRun is asked last, once all the neighbours are known to match, because success means
    // that the decisions have been taken. If it declines, the word is decoded pixel by pixel
    // below.
    if (((history ^ fill) & kBeforeMask) == 0 && IsUniform(above, kShape.above, fill) &&
        IsUniform(second_above, kShape.second_above, fill) && extras.AllowsRun(fill, count) &&
        decoder.SkipRun(contexts[fill & kContextMask], history & 1, count)) {
      history = static_cast<uint32_t>(fill);
      StoreWord(row, x, history, count);
      continue;
    }

    singly += count;
    for (int32_t i = 0; i < count; ++i, above <<= 1, second_above <<= 1) {
      // In template 0 this puts the second row above in bits 15 to 11 and the row above in bits 10
      // to 4, leaving bits 3 to 0 for the row itself.
      const uint32_t upper = TopBits<kShape.second_above.length>(second_above)
                                 << kShape.above.length |
                             TopBits<kShape.above.length>(above);
      const uint32_t context =
          extras.Adapt(upper << kShape.before | (history & kBeforeMask), history);
      // A skipped pixel enters the history as 0 without touching the decoder, which would
      // otherwise fall out of step with the data.
      history = history * 2 + (extras.NextIsSkipped() ? 0 : decoder.Decode(contexts[context]));
    }
    StoreWord(row, x, history, count);
  }
  shared_decoder = decoder;
  return singly;
}

using RowDecoder = decltype(&DecodeRow<0, Extras>);

template <class Variant>
constexpr RowDecoder kRowDecoders[] = {DecodeRow<0, Variant>, DecodeRow<1, Variant>,
                                       DecodeRow<2, Variant>, DecodeRow<3, Variant>};

RowDecoder ChooseRowDecoder(const Parameters& parameters) {
  const GenericTemplate& pixels = parameters.pixels;
  // Only the first AdaptiveCount() offsets are compared; templates 1 to 3 ignore the other three.
  const bool fast = !parameters.skip && std::equal(pixels.adaptive.begin(),
                                                   pixels.adaptive.begin() + pixels.AdaptiveCount(),
                                                   kShapes[pixels.number].nominal.begin());
  return fast ? kRowDecoders<NoExtras>[pixels.number] : kRowDecoders<Extras>[pixels.number];
}

}  // namespace

// `number` indexes the table unchecked, so it must be 0 to 3.
GenericTemplate GenericTemplate::Nominal(uint8_t number) {
  return {number, kShapes[number].nominal};
}

uint32_t GenericTemplate::ContextCount() const { return 1u << kShapes[number].ContextBits(); }

std::optional<KW_Jbig2Image> KW_Jbig2GenericRegionDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, ContextSpan contexts) {
  KW_Jbig2Image image;
  // Without a pause check the decoder cannot return kPaused, so any other status is a failure.
  if (BeginArithDecode(image, decoder, contexts, nullptr) != KW_Jbig2Status::kFinished) {
    return std::nullopt;
  }
  return image;
}

std::optional<KW_Jbig2Image> KW_Jbig2GenericRegionDecoder::DecodeWithMmr(
    KW_Jbig2BitStream& stream) {
  KW_Jbig2Image image;
  if (BeginMmrDecode(image, stream) != KW_Jbig2Status::kFinished) return std::nullopt;
  return image;
}

KW_Jbig2Status KW_Jbig2GenericRegionDecoder::BeginArithDecode(KW_Jbig2Image& image,
                                                              KW_Jbig2ArithDecoder& decoder,
                                                              ContextSpan contexts,
                                                              IKW_PauseCheck* pause) {
  if (!CreateImage(image)) return status_ = KW_Jbig2Status::kFailed;
  if (image.empty()) return status_ = KW_Jbig2Status::kFinished;
  // Rows still to be decoded read as 0 while the caller holds a paused image.
  image.Fill(false);
  image_ = &image;
  decoder_ = &decoder;
  contexts_ = contexts;
  pause_ = pause;
  row_is_typical_ = false;
  return status_ = DecodeRows();
}

KW_Jbig2Status KW_Jbig2GenericRegionDecoder::BeginMmrDecode(KW_Jbig2Image& image,
                                                            KW_Jbig2BitStream& stream) {
  if (!CreateImage(image)) return status_ = KW_Jbig2Status::kFailed;
  if (image.empty()) return status_ = KW_Jbig2Status::kFinished;
  uint64_t position = stream.bit_position();
  if (!KW_FaxDecodeG4Image(stream.data(), &position, image.bytes(), image.width(), image.height(),
                           image.stride())) {
    image.Release();
    return status_ = KW_Jbig2Status::kFailed;
  }
  // The fax decoder moved only the local position, so the stream is brought up to it here.
  stream.SkipBits(position - stream.bit_position());
  // The fax decoder's pixels have the opposite sense to those of a region.
  image.Invert();
  band_ = image.bounds();
  return status_ = KW_Jbig2Status::kFinished;
}

KW_Jbig2Status KW_Jbig2GenericRegionDecoder::ContinueDecode() {
  // After success or failure this just repeats the last status.
  if (status_ == KW_Jbig2Status::kPaused) status_ = DecodeRows();
  return status_;
}

bool KW_Jbig2GenericRegionDecoder::CreateImage(KW_Jbig2Image& image) {
  image.Release();
  band_ = {};
  std::optional<KW_Jbig2Image> created =
      KW_Jbig2Image::Create(environment_.module(), parameters_.width, parameters_.height);
  if (!created) {
    environment_.Fail(
        "Generic region decoding procedure: Create Image Failed with width = %d, height = %d\n",
        parameters_.width, parameters_.height);
    return false;
  }
  // Paid for before the image is handed over, so a refusal leaves the caller's image empty.
  if (!environment_.Spend(Environment::DecodingWork(*created))) return false;
  image = std::move(*created);
  return true;
}

KW_Jbig2Status KW_Jbig2GenericRegionDecoder::DecodeRows() {
  const RowDecoder decode_row = ChooseRowDecoder(parameters_);
  const uint32_t typical_context = kShapes[parameters_.pixels.number].typical_context;
  // The band restarts where the last call stopped. After a pause at row 10 it is empty at 10 and
  // grows from there, so it covers only the new rows.
  band_ = {0, band_.bottom, image_->width(), band_.bottom};
  while (band_.bottom < image_->height()) {
    const int32_t y = band_.bottom++;
    if (parameters_.typical_prediction) {
      // A decision of 1 flips the state rather than setting it, so the state has to survive from
      // row to row and across pauses.
      row_is_typical_ ^= decoder_->Decode(contexts_[typical_context]) != 0;
    }
    int32_t singly = 0;
    if (row_is_typical_) {
      image_->CopyRow(y, y - 1);
    } else {
      singly = decode_row(parameters_, *decoder_, contexts_, *image_, y);
    }
    if (decoder_->IsPastEnd() && !environment_.SpendPastEnd(image_->width(), singly)) {
      return KW_Jbig2Status::kFailed;
    }
    // This is asked after the last row too; ContinueDecode then finishes with an empty band.
    if (pause_ && pause_->ShouldPause()) return KW_Jbig2Status::kPaused;
  }
  return KW_Jbig2Status::kFinished;
}

}  // namespace codec::jbig2
