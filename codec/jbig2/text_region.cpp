/*
 * Draws a text region by placing symbol bitmaps at decoded positions, refining some of them first.
 * Both public methods wrap their input in a reader and run a Typesetter, which works strip by
 * strip until enough instances are placed. S runs along a strip and T across it, and both are
 * running sums of decoded distances, so no read may be skipped or moved. For each instance the
 * reader supplies the data, the Typesetter finds or refines the symbol, and Draw combines it into
 * the image and advances S.
 */
#include "codec/jbig2/text_region.h"

#include <algorithm>

#include "core/checked_math.h"

namespace codec::jbig2 {
namespace {

// The price of reading an instance, before it is drawn.
constexpr uint64_t kInstanceWork = 128;

// What the data says about an instance besides its place along the strip.
struct Instance {
  // Offset within the strip, added to the T of the strip itself.
  int32_t t = 0;
  uint32_t id = 0;
  bool is_refined = false;
  int32_t width_change = 0;
  int32_t height_change = 0;
  int32_t refined_x = 0;
  int32_t refined_y = 0;
  // Set only by the Huffman reader, where the refinement is a block of its own.
  int32_t refinement_size = 0;
};

// The two readers give the same numbers from the two codings, and report their own failures.
class ArithmeticReader {
 public:
  static constexpr const char* kName = "arith";
  // Once the count is reached, an arithmetic strip may end without an out-of-band mark. A Huffman
  // strip is read up to its mark, even if that places more instances than the count.
  static constexpr bool kMayStopInsideStrip = true;

  ArithmeticReader(const KW_Jbig2TextRegionDecoder& region, KW_Jbig2ArithDecoder& decoder,
                   KW_Jbig2TextRegionIntDecoders& numbers)
      : region_(region), decoder_(decoder), numbers_(numbers) {}

  bool ReadStripT(int32_t& value) { return Read(numbers_.strip_t, value); }
  bool ReadFirstS(int32_t& value) { return Read(numbers_.first_s, value); }
  Token ReadNextS(int32_t& value) {
    const std::optional<int32_t> number = numbers_.next_s.Decode(decoder_);
    value = number.value_or(0);
    return number ? Token::kNumber : Token::kOutOfBand;
  }

  std::optional<Instance> ReadInstance() {
    if (!decoder_.TakeStep()) {
      return region_.environment.Fail("text region decoding procedure (arith): too short.");
    }
    Instance instance;
    // With a strip size of 1 there is no offset to code, so t stays 0 and nothing is read.
    if (region_.log_strip_size != 0) Read(numbers_.instance_t, instance.t);
    instance.id = numbers_.id.Decode(decoder_);
    if (instance.id >= region_.symbols.size()) {
      return region_.environment.Fail(
          "text region decoding procedure (arith): symbol id out of range.(%d/%d)",
          static_cast<int>(instance.id), static_cast<int>(region_.symbols.size()));
    }
    instance.is_refined = region_.refine && numbers_.is_refined.DecodeNumber(decoder_) != 0;
    if (instance.is_refined) {
      Read(numbers_.refined_width, instance.width_change);
      Read(numbers_.refined_height, instance.height_change);
      Read(numbers_.refined_x, instance.refined_x);
      Read(numbers_.refined_y, instance.refined_y);
    }
    return instance;
  }

  std::optional<KW_Jbig2Image> Refine(const KW_Jbig2RefinementDecoder& refinement, const Instance&,
                                      ContextSpan contexts) {
    return refinement.Decode(decoder_, contexts);
  }

 private:
  bool Read(KW_Jbig2IntDecoder& kind, int32_t& value) {
    value = kind.DecodeNumber(decoder_);
    return true;
  }

  const KW_Jbig2TextRegionDecoder& region_;
  KW_Jbig2ArithDecoder& decoder_;
  KW_Jbig2TextRegionIntDecoders& numbers_;
};

class HuffmanReader {
 public:
  static constexpr const char* kName = "huffman";
  static constexpr bool kMayStopInsideStrip = false;

  HuffmanReader(const KW_Jbig2TextRegionDecoder& region, KW_Jbig2BitStream& stream,
                const TextRegionTables& tables)
      : region_(region), stream_(stream), decoder_(stream), tables_(tables) {}

  bool ReadStripT(int32_t& value) { return Read(tables_.strip_t, value); }
  bool ReadFirstS(int32_t& value) { return Read(tables_.first_s, value); }
  Token ReadNextS(int32_t& value) {
    const Token token = decoder_.Decode(*tables_.next_s, value);
    Require(token != Token::kInvalid);
    return token;
  }

  std::optional<Instance> ReadInstance() {
    const std::optional<uint32_t> t = stream_.ReadAllBits(region_.log_strip_size);
    const std::optional<uint32_t> id = tables_.id_codes ? tables_.id_codes->Decode(stream_)
                                                        : stream_.ReadAllBits(tables_.id_length);
    // Without refinement this holds false rather than nothing, so the test below fails only if a
    // bit that was due could not be read.
    const std::optional<bool> is_refined = region_.refine ? stream_.ReadBit() : false;
    if (!Require(t && id && *id < region_.symbols.size() && is_refined)) return std::nullopt;
    Instance instance{static_cast<int32_t>(*t), *id, *is_refined};
    if (instance.is_refined && !(Read(tables_.refined_width, instance.width_change) &&
                                 Read(tables_.refined_height, instance.height_change) &&
                                 Read(tables_.refined_x, instance.refined_x) &&
                                 Read(tables_.refined_y, instance.refined_y) &&
                                 Read(tables_.refinement_size, instance.refinement_size))) {
      return std::nullopt;
    }
    return instance;
  }

  std::optional<KW_Jbig2Image> Refine(const KW_Jbig2RefinementDecoder& refinement,
                                      const Instance& instance, ContextSpan contexts) {
    return refinement.DecodeBlock(stream_, instance.refinement_size, contexts, "text region");
  }

 private:
  bool Read(const KW_Jbig2HuffmanTable* table, int32_t& value) {
    return Require(decoder_.DecodeNumber(*table, value));
  }
  bool Require(bool was_read) {
    if (!was_read) region_.environment.Fail("text region decoding procedure (huffman): too short.");
    return was_read;
  }

  const KW_Jbig2TextRegionDecoder& region_;
  KW_Jbig2BitStream& stream_;
  KW_Jbig2HuffmanDecoder decoder_;
  const TextRegionTables& tables_;
};

// Coordinates are 32-bit numbers, which damaged data may make wrap around.
void Move(int32_t& coordinate, int64_t distance) {
  // The sum is formed in 64 bits and wraps when narrowed, whereas an overflowing 32-bit sum would
  // be undefined.
  coordinate = static_cast<int32_t>(coordinate + distance);
}

template <class Reader>
class Typesetter {
 public:
  Typesetter(const KW_Jbig2TextRegionDecoder& region, Reader reader, ContextSpan contexts)
      : region_(region), environment_(region.environment), reader_(reader), contexts_(contexts) {}

  std::optional<KW_Jbig2Image> Run() {
    image_ = environment_.NewImage(region_.width, region_.height, region_.default_pixel);
    int32_t first_strip = 0;
    if (!image_ || !reader_.ReadStripT(first_strip)) return std::nullopt;
    // The first value is negated and gives the T before the first strip. With strips of 8, a value
    // of 2 gives -16, and a distance of 2 then brings the first strip to 0.
    Move(strip_t_, -(int64_t{first_strip} << region_.log_strip_size));
    while (placed_ < region_.instance_count) {
      if (!SetStrip()) return std::nullopt;
    }
    return std::move(image_);
  }

 private:
  bool SetStrip() {
    int32_t distance = 0;
    if (!reader_.ReadStripT(distance)) return false;
    Move(strip_t_, int64_t{distance} << region_.log_strip_size);
    if (!reader_.ReadFirstS(distance)) return false;
    // Counted from the start of the previous strip, not from its end, which is why first_s_ is
    // kept apart from s_.
    Move(first_s_, distance);
    s_ = first_s_;
    while (SetInstance()) {
      ++placed_;
      const Token token = reader_.ReadNextS(distance);
      // The out-of-band mark ends the strip as usual. An invalid token has been reported by the
      // reader and ends the decoding.
      if (token != Token::kNumber) return token == Token::kOutOfBand;
      if (Reader::kMayStopInsideStrip && placed_ >= region_.instance_count) return true;
      // s_ stands on the last pixel of the symbol just drawn. A symbol 10 wide at 100 leaves it at
      // 109, so a distance of 3 with no offset starts the next one at 112, with two columns
      // between them.
      Move(s_, int64_t{distance} + region_.s_offset);
    }
    return false;
  }

  bool SetInstance() {
    const std::optional<Instance> instance = reader_.ReadInstance();
    if (!instance) return false;
    const int64_t t = int64_t{strip_t_} + instance->t;
    const KW_Jbig2Image& symbol = *region_.symbols[instance->id];
    if (!instance->is_refined) return Draw(symbol, t);
    // The refined bitmap serves this instance alone. The symbol stays unchanged for later ones.
    const std::optional<KW_Jbig2Image> refined = Refine(symbol, *instance);
    return refined && Draw(*refined, t);
  }

  std::optional<KW_Jbig2Image> Refine(const KW_Jbig2Image& symbol, const Instance& instance) {
    // Widened so that a large change cannot overflow before the size is tested.
    const int64_t width = int64_t{symbol.width()} + instance.width_change;
    const int64_t height = int64_t{symbol.height()} + instance.height_change;
    if (!IsValidSize(width) || !IsValidSize(height)) {
      return environment_.Fail("text region decoding procedure (%s): Invalid RDWI or RDHI value.",
                               Reader::kName);
    }
    // Half of each size change is added to the coded offset of the reference. The shift rounds
    // down, so a change of 5 adds 2 and one of -3 adds -2.
    return reader_.Refine(
        {.environment = environment_,
         .width = static_cast<int32_t>(width),
         .height = static_cast<int32_t>(height),
         .pixels = region_.refinement,
         .reference = symbol,
         .reference_x = int64_t{instance.width_change >> 1} + instance.refined_x,
         .reference_y = int64_t{instance.height_change >> 1} + instance.refined_y},
        instance, contexts_);
  }

  // Whichever the reference corner, a symbol starts at S and leaves S on its last pixel. The corner
  // only decides on which side of T it lies.
  bool Draw(const KW_Jbig2Image& symbol, int64_t t) {
    using enum ReferenceCorner;
    // A symbol larger than the region is priced by the region's size, since no more of it can be
    // drawn.
    const uint64_t work = Environment::DrawingWork(std::min(symbol.width(), region_.width),
                                                   std::min(symbol.height(), region_.height));
    if (!environment_.Spend(kInstanceWork + work)) return false;
    if (region_.transposed) {
      // Transposed text runs down the image, so S is the row and T the column.
      const bool right = region_.corner == kTopRight || region_.corner == kBottomRight;
      symbol.CombineInto(*image_, right ? t - symbol.width() + 1 : t, s_, region_.op);
      Move(s_, symbol.height() - 1);
    } else {
      const bool bottom = region_.corner == kBottomLeft || region_.corner == kBottomRight;
      // With a bottom corner, T is the last row of the symbol: a height of 8 at T = 20 puts its
      // top at 13.
      symbol.CombineInto(*image_, s_, bottom ? t - symbol.height() + 1 : t, region_.op);
      // The -1 leaves S on the last pixel, and a symbol of width 0 moves it back by one.
      Move(s_, symbol.width() - 1);
    }
    return true;
  }

  const KW_Jbig2TextRegionDecoder& region_;
  Environment& environment_;
  Reader reader_;
  ContextSpan contexts_;
  std::optional<KW_Jbig2Image> image_;
  uint64_t placed_ = 0;
  int32_t strip_t_ = 0;
  int32_t first_s_ = 0;
  int32_t s_ = 0;
};

}  // namespace

std::optional<KW_Jbig2Image> KW_Jbig2TextRegionDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, ContextSpan refinement_contexts,
    KW_Jbig2TextRegionIntDecoders* lent) const {
  // A symbol dictionary lends its number decoders, so that their statistics continue from one
  // aggregate symbol to the next. Without a loan the region starts with fresh ones, made for its
  // own number of symbols.
  if (lent) {
    return Typesetter(*this, ArithmeticReader(*this, decoder, *lent), refinement_contexts).Run();
  }
  auto id_decoder =
      KW_Jbig2SymbolIdDecoder::Create(environment.module(), static_cast<uint32_t>(symbols.size()));
  if (!id_decoder) return std::nullopt;
  KW_Jbig2TextRegionIntDecoders own(std::move(*id_decoder));
  // Calls itself just once, as the pointer is now set, and `own` lives until the region is done.
  return DecodeWithArithmetic(decoder, refinement_contexts, &own);
}

std::optional<KW_Jbig2Image> KW_Jbig2TextRegionDecoder::DecodeWithHuffman(
    KW_Jbig2BitStream& stream, ContextSpan refinement_contexts,
    const TextRegionTables& tables) const {
  return Typesetter(*this, HuffmanReader(*this, stream, tables), refinement_contexts).Run();
}

}  // namespace codec::jbig2
