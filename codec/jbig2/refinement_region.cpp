/*
 * Decodes a bitmap as a refinement of a reference bitmap, with contexts taken from both. Decode
 * picks one instance of DecodeRow for the template and runs it from top to bottom, as each row
 * reads the finished row above. Inside a row, whole words in uniform areas are settled at once and
 * the rest goes pixel by pixel. The arithmetic decoder and the contexts carry their state from row
 * to row, so neither the order nor the number of decisions may change. DecodeBlock wraps this for
 * data with a stated byte size.
 */
#include "codec/jbig2/refinement_region.h"

#include <algorithm>

namespace codec::jbig2 {
namespace {

enum class Variant { kNominalTemplate0, kAdaptiveTemplate0, kTemplate1 };

// By template number. In each value the one bit set is that of the centre reference pixel in the
// matching context layout below.
constexpr uint32_t kTypicalContexts[] = {0x0010, 0x0008};
constexpr int kNewAdaptiveBit = 12;
constexpr int kReferenceAdaptiveBit = 8;

// Windows that start one column to the left of the pixel being decoded.
struct Windows {
  void Advance() {
    above <<= 1;
    reference_above <<= 1;
    reference <<= 1;
    reference_below <<= 1;
  }

  // Marks the pixels whose nine reference pixels are all alike.
  uint64_t FindTypical() const {
    // A column enters `all` when its three reference rows are set, and `any` when at least one is.
    // The shifts bring the next two columns under the top bit, so that bit answers for the columns
    // x - 1, x and x + 1.
    const uint64_t all = reference_above & reference & reference_below;
    const uint64_t any = reference_above | reference | reference_below;
    return (all & all << 1 & all << 2) | ~(any | any << 1 | any << 2);
  }

  uint32_t Template0Context(uint32_t history) const {
    // Thirteen bits: 12 to 10 for the row above, 9 for the pixel to the left, 8 to 0 for the 3 by
    // 3 reference block.
    return TopBits<3>(above) << 10 | (history & 1) << 9 | TopBits<3>(reference_above) << 6 |
           TopBits<3>(reference) << 3 | TopBits<3>(reference_below);
  }
  uint32_t Template1Context(uint32_t history) const {
    // Ten bits: 9 to 7 for the row above, 6 for the pixel to the left, 5 for the reference pixel
    // above the centre, 4 to 2 for the centre row, and 1 and 0 for the centre and right pixels
    // below. The shifts by one drop the left column.
    return TopBits<3>(above) << 7 | (history & 1) << 6 | TopBits<1>(reference_above << 1) << 5 |
           TopBits<3>(reference) << 2 | TopBits<2>(reference_below << 1);
  }

  // Whether the first `columns` pixels of every window equal the bits of `fill`.
  bool AreUniform(uint64_t fill, int columns) const {
    const uint64_t differences =
        (above ^ fill) | (reference_above ^ fill) | (reference ^ fill) | (reference_below ^ fill);
    return differences >> (64 - columns) == 0;
  }

  uint64_t above;
  uint64_t reference_above;
  uint64_t reference;
  uint64_t reference_below;
};

// Gives the number of pixels that took a decision each: those outside white and black areas.
template <Variant kVariant>
int32_t DecodeRow(const KW_Jbig2RefinementDecoder& region, KW_Jbig2ArithDecoder& shared_decoder,
                  ContextSpan contexts, KW_Jbig2Image& image, int32_t y, bool predict) {
  // The row works on a copy, and the write-back after the loop is what carries the state on to the
  // next row.
  KW_Jbig2ArithDecoder decoder = shared_decoder;
  // Turns a row of the new image into one of the reference: with reference_y 3, row 10 refines
  // reference row 7. Columns are converted the same way.
  const int64_t reference_y = y - region.reference_y;
  const PixelRow above(image, y - 1);
  const PixelRow reference_above(region.reference, reference_y - 1);
  const PixelRow reference(region.reference, reference_y);
  const PixelRow reference_below(region.reference, reference_y + 1);
  const auto [new_offset, reference_offset] = region.pixels.adaptive;
  AdaptivePixel new_adaptive(image, y, new_offset);
  const PixelRow reference_adaptive_row(region.reference, reference_y + reference_offset.y);

  uint32_t history = 0;
  int32_t singly = 0;
  for (int32_t x = 0; x < region.width; x += kWordPixels) {
    const int32_t count = std::min(kWordPixels, region.width - x);
    const int64_t reference_x = x - region.reference_x;
    Windows windows{above.Window(x - 1), reference_above.Window(reference_x - 1),
                    reference.Window(reference_x - 1), reference_below.Window(reference_x - 1)};

    uint64_t reference_adaptive = 0;
    if (kVariant == Variant::kAdaptiveTemplate0) {
      new_adaptive.BeginWord(x);
      reference_adaptive = reference_adaptive_row.Window(reference_x + reference_offset.x);
    }

    // Inside a white or black area the whole word has one context, or copies the reference.
    const uint64_t fill = 0 - uint64_t{history & 1};
    // The windows begin at x - 1 and the last pixel looks as far as x + count, hence two extra
    // columns. If all of them match the pixel to the left, the context stays the same for as long
    // as the decoded pixels do too.
    if (windows.AreUniform(fill, count + 2) &&
        (kVariant != Variant::kAdaptiveTemplate0 ||
         (new_adaptive.StaysAt(fill, count) && (reference_adaptive ^ fill) >> (64 - count) == 0))) {
      uint32_t context = kVariant == Variant::kTemplate1 ? windows.Template1Context(history)
                                                         : windows.Template0Context(history);
      if (kVariant == Variant::kAdaptiveTemplate0) {
        // The windows fill these two bits from the nominal positions, so they are cleared before
        // the adaptive pixels go in.
        context &= ~(1u << kNewAdaptiveBit | 1u << kReferenceAdaptiveBit);
        context |= (history & 1) << kNewAdaptiveBit | (history & 1) << kReferenceAdaptiveBit;
      }
      // With prediction a uniform reference makes each pixel typical, so no decision is read. A
      // refused run falls through to the pixel loop, which starts at the word's first pixel and so
      // needs the decoder as it was before the attempt.
      if (predict || decoder.SkipRun(contexts[context], history & 1, count)) {
        // History must end in the run's colour, since its lowest bit is the left neighbour of the
        // next word's first pixel.
        history = static_cast<uint32_t>(fill);
        StoreWord(image.Row(y), x, history, count);
        continue;
      }
    }
    uint64_t typical = predict ? windows.FindTypical() : 0;
    singly += count;
    for (int32_t i = 0; i < count; ++i, windows.Advance(), typical <<= 1) {
      uint32_t context = kVariant == Variant::kTemplate1 ? windows.Template1Context(history)
                                                         : windows.Template0Context(history);
      if (kVariant == Variant::kAdaptiveTemplate0) {
        context &= ~(1u << kNewAdaptiveBit | 1u << kReferenceAdaptiveBit);
        context |= new_adaptive.Next(history) << kNewAdaptiveBit | TopBits<1>(reference_adaptive)
                                                                       << kReferenceAdaptiveBit;
        reference_adaptive <<= 1;
      }
      // The top bit of the reference window is the column to the left, not the centre, but a
      // typical pixel has nine equal reference pixels, so either gives its value. The decoder is
      // not touched for it.
      history = history * 2 + (TopBits<1>(typical) ? TopBits<1>(windows.reference)
                                                   : decoder.Decode(contexts[context]));
    }
    StoreWord(image.Row(y), x, history, count);
  }
  shared_decoder = decoder;
  return singly;
}

auto ChooseRowDecoder(const RefinementTemplate& pixels) {
  if (pixels.number != 0) return DecodeRow<Variant::kTemplate1>;
  // At the nominal offsets the adaptive pixels coincide with the top left corners of the windows,
  // so the row needs no separate reads for them.
  if (pixels.adaptive == RefinementTemplate::kNominal) return DecodeRow<Variant::kNominalTemplate0>;
  return DecodeRow<Variant::kAdaptiveTemplate0>;
}

}  // namespace

std::optional<KW_Jbig2Image> KW_Jbig2RefinementDecoder::Decode(KW_Jbig2ArithDecoder& decoder,
                                                               ContextSpan contexts) const {
  std::optional<KW_Jbig2Image> image = KW_Jbig2Image::Create(environment.module(), width, height);
  if (!image) {
    return environment.Fail(
        "Generic refinement region decoding procedure: Create Image Failed with width = %d, "
        "height = %d\n",
        width, height);
  }
  if (image->empty()) return image;
  if (!environment.Spend(Environment::DecodingWork(*image))) return std::nullopt;
  image->Fill(false);

  const auto decode_row = ChooseRowDecoder(pixels);
  bool predict = false;
  for (int32_t y = 0; y < height; ++y) {
    // The decision toggles the mode instead of setting it: decisions 1, 0, 1 make three rows on,
    // on, off. It has to be read before the row's own pixels.
    if (typical_prediction)
      predict ^= decoder.Decode(contexts[kTypicalContexts[pixels.number]]) != 0;
    const int32_t singly = decode_row(*this, decoder, contexts, *image, y, predict);
    // Data that has run out does not stop the decoding by itself; each further row draws on an
    // allowance until that is spent.
    if (decoder.IsPastEnd() && !environment.SpendPastEnd(width, singly)) return std::nullopt;
  }
  return image;
}

std::optional<KW_Jbig2Image> KW_Jbig2RefinementDecoder::DecodeBlock(KW_Jbig2BitStream& stream,
                                                                    int32_t size,
                                                                    ContextSpan contexts,
                                                                    const char* procedure) const {
  stream.AlignToByte();
  KW_Jbig2ArithDecoder decoder(stream);
  std::optional<KW_Jbig2Image> image = Decode(decoder, contexts);
  if (!image) return std::nullopt;
  const uint8_t* end = decoder.FindEnd();
  // Measured from the stream's own position, which must still be the start of the block. The
  // stream moves on only after the sizes agree.
  if (!end || end - stream.Rest().data() != size) {
    return environment.Fail(
        "%s decoding procedure (huffman):bytes processed by generic refinement region decoding "
        "procedure doesn't equal SBHUFFRSIZE.",
        procedure);
  }
  stream.SkipBytes(size);
  return image;
}

}  // namespace codec::jbig2
