/*
 * Decodes a dictionary of symbol bitmaps, either coded directly or made from symbols already
 * known, and selects those to export. Both public methods set up a reader for their coding and
 * hand it to DictionaryBuilder, which holds the steps common to the two. The builder reads classes
 * of equal height until the new symbols are complete, and then the export runs. SymbolList keeps
 * input and new symbols under one numbering, so that a new symbol can refer to those before it.
 * Failures travel up as false or an empty optional.
 */
#include "codec/jbig2/symbol_dictionary.h"

#include <algorithm>

#include "core/checked_math.h"

namespace codec::jbig2 {
namespace {

// Small enough for ChangeSide to subtract without overflowing int32_t.
constexpr int32_t kMaxSymbolSide = 0xFFFF;
// The price of keeping or exporting a symbol, apart from its pixels.
constexpr uint64_t kSymbolWork = 64;
// Empty height classes and export runs are legal, but no encoder has a use for so many.
constexpr uint32_t kMostIdleSteps = 1 << 17;

// The input symbols, followed by the new ones decoded so far.
class SymbolList {
 public:
  explicit SymbolList(const KW_Jbig2SymbolDictDecoder& dictionary)
      : dictionary_(dictionary),
        all_(dictionary.environment.module()),
        new_(dictionary.environment.module()) {}

  [[nodiscard]] bool Allocate() {
    // all_ will hold pointers into new_, so new_ gets its full room here: if it had to grow later,
    // its images would move and the pointers would dangle. The input symbols come first and so get
    // the numbers from 0 on.
    if (!all_.Reserve(final_count()) || !all_.Extend(input_count())) return false;
    std::ranges::copy(dictionary_.input_symbols, all_.begin());
    return new_.Reserve(dictionary_.new_count);
  }

  uint32_t input_count() const { return static_cast<uint32_t>(dictionary_.input_symbols.size()); }
  uint32_t final_count() const { return input_count() + dictionary_.new_count; }
  bool IsComplete() const { return all_.size() == final_count(); }
  SymbolSpan all() const { return all_; }
  std::span<KW_Jbig2Image> added() { return new_; }

  [[nodiscard]] bool Add(KW_Jbig2Image symbol) {
    // The image must be in new_ before its address is taken. The caller makes sure that the list
    // is not complete yet.
    return new_.Append(std::move(symbol)) && all_.Append(new_.end() - 1);
  }
  // An input symbol is shared, while a new one is moved out and leaves its slot spent. Take a new
  // symbol only once, and only after decoding has ended, since all_ still points to that slot.
  KW_Jbig2Image Take(uint32_t index) {
    return index < input_count() ? all_[index]->Share() : std::move(new_[index - input_count()]);
  }

 private:
  const KW_Jbig2SymbolDictDecoder& dictionary_;
  Vector<const KW_Jbig2Image*> all_;
  Vector<KW_Jbig2Image> new_;
};

// The two readers give the same numbers and bitmaps from the two codings, and report their own
// failures.
class ArithmeticReader {
 public:
  static constexpr const char* kName = "arith";

  ArithmeticReader(const KW_Jbig2SymbolDictDecoder& dictionary, KW_Jbig2ArithDecoder& decoder,
                   SymbolContexts& contexts, KW_Jbig2SymbolIdDecoder id_decoder)
      : dictionary_(dictionary),
        decoder_(decoder),
        contexts_(contexts),
        text_numbers_(std::move(id_decoder)) {}

  bool ReadHeightChange(int32_t& value) { return Read(height_, value); }
  bool ReadInstanceCount(int32_t& value) { return Read(instance_count_, value); }
  bool ReadExportRun(int32_t& value) { return Read(export_run_, value); }
  // There is no invalid token in this coding: a missing number is the out-of-band mark that ends a
  // height class.
  Token ReadWidthChange(int32_t& value) {
    const std::optional<int32_t> number = width_.Decode(decoder_);
    value = number.value_or(0);
    return number ? Token::kNumber : Token::kOutOfBand;
  }

  std::optional<KW_Jbig2Image> ReadPlain(int32_t width, int32_t height) {
    return KW_Jbig2GenericRegionDecoder(dictionary_.environment,
                                        {width, height, dictionary_.pixels})
        .DecodeWithArithmetic(decoder_, contexts_.generic);
  }
  bool FinishPlainClass(std::span<KW_Jbig2Image>, int32_t) { return true; }

  // A single instance has no strip or position, only an id and the offset of its reference. They
  // are read with the same decoders that ReadAggregate lends to the text region, so the statistics
  // carry over between the two.
  std::optional<KW_Jbig2Image> ReadRefined(int32_t width, int32_t height, SymbolSpan known) {
    const uint32_t id = text_numbers_.id.Decode(decoder_);
    const int32_t x = text_numbers_.refined_x.DecodeNumber(decoder_);
    const int32_t y = text_numbers_.refined_y.DecodeNumber(decoder_);
    // The id decoder is made for the final number of symbols, so an id may name one that is not
    // decoded yet.
    if (id >= known.size()) {
      return dictionary_.environment.Fail(
          "symbol dictionary decoding procedure (arith): refinement references unknown symbol %d",
          static_cast<int>(id));
    }
    const KW_Jbig2RefinementDecoder refinement{
        dictionary_.environment, width, height, dictionary_.refinement, *known[id], x, y};
    return refinement.Decode(decoder_, contexts_.refinement);
  }

  std::optional<KW_Jbig2Image> ReadAggregate(const KW_Jbig2TextRegionDecoder& text) {
    return text.DecodeWithArithmetic(decoder_, contexts_.refinement, &text_numbers_);
  }

 private:
  bool Read(KW_Jbig2IntDecoder& kind, int32_t& value) {
    value = kind.DecodeNumber(decoder_);
    if (decoder_.TakeStep()) return true;
    dictionary_.environment.Fail("symbol dictionary decoding procedure (arith): too short.");
    return false;
  }

  const KW_Jbig2SymbolDictDecoder& dictionary_;
  KW_Jbig2ArithDecoder& decoder_;
  SymbolContexts& contexts_;
  KW_Jbig2IntDecoder height_;
  KW_Jbig2IntDecoder width_;
  KW_Jbig2IntDecoder instance_count_;
  KW_Jbig2IntDecoder export_run_;
  KW_Jbig2TextRegionIntDecoders text_numbers_;
};

class HuffmanReader {
 public:
  static constexpr const char* kName = "huffman";

  // `fixed` holds the tables that the segment has no say in.
  HuffmanReader(const KW_Jbig2SymbolDictDecoder& dictionary, KW_Jbig2BitStream& stream,
                SymbolContexts& contexts, const SymbolDictionaryTables& tables,
                const TextRegionTables& fixed)
      : dictionary_(dictionary),
        environment_(dictionary.environment),
        stream_(stream),
        decoder_(stream),
        contexts_(contexts),
        tables_(tables),
        fixed_(fixed) {}

  bool ReadHeightChange(int32_t& value) { return Read(tables_.height, value); }
  bool ReadInstanceCount(int32_t& value) { return Read(tables_.instance_count, value); }
  // Export runs and refinement sizes are both coded with Table B.1.
  bool ReadExportRun(int32_t& value) { return Read(fixed_.refinement_size, value); }
  Token ReadWidthChange(int32_t& value) {
    const Token token = decoder_.Decode(*tables_.width, value);
    Require(token != Token::kInvalid);
    return token;
  }

  // Only the size: the pixels of the whole class follow it, side by side in one bitmap.
  std::optional<KW_Jbig2Image> ReadPlain(int32_t width, int32_t height) {
    return KW_Jbig2Image::Wrap(width, height, 0, nullptr);
  }

  // Cuts the bitmap of the class into its symbols, from left to right in decoding order. Widths of
  // 5, 7 and 4 make a bitmap 16 wide with parts at 0, 5 and 12. Each part replaces the size-only
  // image in its slot, so the pointers in SymbolList lead to the pixels without being touched.
  bool FinishPlainClass(std::span<KW_Jbig2Image> symbols, int32_t height) {
    // Summed in 64 bits, since many widths of up to 65535 can exceed int32_t. The cast then clamps
    // the sum instead of wrapping it.
    int64_t total_width = 0;
    for (const KW_Jbig2Image& symbol : symbols) total_width += symbol.width();
    const std::optional<KW_Jbig2Image> collective =
        ReadCollectiveBitmap(SaturatingCast<int32_t>(total_width), height);
    if (!collective) return false;
    // With no pixels there is nothing to cut, and the symbols keep just their sizes.
    if (collective->empty()) return true;
    int32_t x = 0;
    for (KW_Jbig2Image& symbol : symbols) {
      if (!environment_.Spend(Environment::DrawingWork(symbol.width(), height))) return false;
      auto part = collective->ExtractArea(environment_.module(), x, 0, symbol.width(), height);
      if (!part) return false;
      symbol = std::move(*part);
      x += symbol.width();
    }
    return true;
  }

  std::optional<KW_Jbig2Image> ReadRefined(int32_t width, int32_t height, SymbolSpan known) {
    const std::optional<uint32_t> id = stream_.ReadAllBits(fixed_.id_length);
    int32_t x = 0;
    int32_t y = 0;
    int32_t size = 0;
    // The tests run from left to right, so *id is used only if it was read, and reading stops at
    // the first field that fails.
    if (!Require(id && *id < known.size()) || !Read(fixed_.refined_x, x) ||
        !Read(fixed_.refined_y, y) || !Read(fixed_.refinement_size, size)) {
      return std::nullopt;
    }
    const KW_Jbig2RefinementDecoder refinement{environment_, width, height, dictionary_.refinement,
                                               *known[*id],  x,     y};
    return refinement.DecodeBlock(stream_, size, contexts_.refinement, "symbol dictionary");
  }

  std::optional<KW_Jbig2Image> ReadAggregate(const KW_Jbig2TextRegionDecoder& text) {
    return text.DecodeWithHuffman(stream_, contexts_.refinement, fixed_);
  }

 private:
  std::optional<KW_Jbig2Image> ReadCollectiveBitmap(int32_t width, int32_t height) {
    int32_t size = 0;
    if (!Read(tables_.bitmap_size, size)) return std::nullopt;
    stream_.AlignToByte();
    // A size of 0 announces raw rows, whose length follows from the width and height instead.
    if (size == 0) return ReadUncompressed(width, height);
    const std::span<const uint8_t> rest = stream_.Rest();
    // A size beyond the data is cut to the bytes that are left, as is a negative one, which turns
    // huge when unsigned. The stream then passes the whole block, however much of it the MMR
    // decoder uses, so the next class starts at the right byte.
    KW_Jbig2BitStream block(rest.first(std::min<size_t>(static_cast<uint32_t>(size), rest.size())));
    stream_.SkipBytes(block.size());
    return KW_Jbig2GenericRegionDecoder(environment_, {width, height}).DecodeWithMmr(block);
  }

  std::optional<KW_Jbig2Image> ReadUncompressed(int32_t width, int32_t height) {
    const uint32_t row_bytes = DivideRoundingUp(width, 8);
    // Tested before the image is allocated, so a large size without data behind it costs no
    // memory. A bitmap of 13 by 10 needs 2 bytes a row and 20 in all. The product is formed in 64
    // bits and cannot overflow.
    if (!Require(uint64_t{row_bytes} * height <= stream_.Rest().size())) return std::nullopt;
    std::optional<KW_Jbig2Image> bitmap = environment_.NewImage(width, height, false);
    if (!bitmap || bitmap->empty()) return bitmap;
    for (int32_t y = 0; y < height; ++y) {
      std::ranges::copy(stream_.Rest().first(row_bytes), bitmap->Row(y));
      stream_.SkipBytes(row_bytes);
    }
    return bitmap;
  }

  bool Read(const KW_Jbig2HuffmanTable* table, int32_t& value) {
    return Require(decoder_.DecodeNumber(*table, value));
  }
  bool Require(bool was_read) {
    if (!was_read) environment_.Fail("symbol dictionary decoding procedure (huffman): too short.");
    return was_read;
  }

  const KW_Jbig2SymbolDictDecoder& dictionary_;
  Environment& environment_;
  KW_Jbig2BitStream& stream_;
  KW_Jbig2HuffmanDecoder decoder_;
  SymbolContexts& contexts_;
  const SymbolDictionaryTables& tables_;
  const TextRegionTables& fixed_;
};

template <class Reader>
class DictionaryBuilder {
 public:
  DictionaryBuilder(const KW_Jbig2SymbolDictDecoder& dictionary, Reader& reader)
      : dictionary_(dictionary),
        environment_(dictionary.environment),
        reader_(reader),
        symbols_(dictionary) {}

  std::optional<KW_Jbig2SymbolDictionary> Run() {
    if (!environment_.Spend(kSymbolWork * (dictionary_.new_count + dictionary_.export_count)) ||
        !symbols_.Allocate()) {
      return std::nullopt;
    }
    // A class ends only at its out-of-band mark. The count is therefore tested here between
    // classes, and again before each symbol within one.
    while (!symbols_.IsComplete()) {
      if (!ReadHeightClass()) return std::nullopt;
    }
    return Export();
  }

 private:
  // Heights are coded as changes from the previous class and widths as changes from the previous
  // symbol, so height_ lives on while the width starts again at 0. Width changes of 12, 3 and -5
  // give symbols 12, 15 and 10 wide.
  bool ReadHeightClass() {
    int32_t change = 0;
    if (!reader_.ReadHeightChange(change)) return false;
    if (!ChangeSide(height_, change)) return Fail("invalid HCHEIGHT value.");
    // Marks where this class begins among the new symbols, so that its members can be found again
    // once their number is known.
    const size_t first = symbols_.added().size();
    int32_t width = 0;
    for (Token token; (token = reader_.ReadWidthChange(change)) != Token::kOutOfBand;) {
      // The reader has already reported this failure.
      if (token == Token::kInvalid) return false;
      // Must come before the symbol is added, because SymbolList has reserved room for new_count
      // images.
      if (symbols_.IsComplete()) return Fail("NSYMSDECODED >= SDNUMNEWSYMS.");
      if (!ChangeSide(width, change)) return Fail("invalid SYMWIDTH value.");
      std::optional<KW_Jbig2Image> symbol = ReadSymbol(width);
      if (!symbol || !symbols_.Add(std::move(*symbol))) return false;
    }
    const std::span<KW_Jbig2Image> members = symbols_.added().subspan(first);
    // Aggregate symbols already have their pixels, while plain ones may still wait for the bitmap
    // of the class. A class without members counts as an idle step.
    return CountStep(!members.empty()) &&
           (dictionary_.aggregate || reader_.FinishPlainClass(members, height_));
  }

  std::optional<KW_Jbig2Image> ReadSymbol(int32_t width) {
    if (!dictionary_.aggregate) return reader_.ReadPlain(width, height_);
    int32_t instances = 0;
    if (!reader_.ReadInstanceCount(instances)) return std::nullopt;
    // Nothing more is coded for a symbol without instances, and its image is empty whatever the
    // width.
    if (instances == 0) return KW_Jbig2Image();
    // One instance has a shorter coding of its own. Several are set like a small text region,
    // which may use the input symbols and the new ones decoded so far.
    if (instances == 1) return reader_.ReadRefined(width, height_, symbols_.all());
    return reader_.ReadAggregate({.environment = environment_,
                                  .width = width,
                                  .height = height_,
                                  .instance_count = static_cast<uint32_t>(instances),
                                  .symbols = symbols_.all(),
                                  .refine = true,
                                  .refinement = dictionary_.refinement});
  }

  // Runs alternate between skipping and exporting, and the first one skips. With 3 input and 2 new
  // symbols, runs of 3 and 2 export just the new ones, while a first run of 0 starts exporting at
  // once. The index never goes back, so Take gets no symbol twice.
  std::optional<KW_Jbig2SymbolDictionary> Export() {
    Vector<KW_Jbig2Image> exported(environment_.module());
    bool exporting = false;
    for (uint32_t index = 0; index < symbols_.final_count(); exporting = !exporting) {
      int32_t run = 0;
      if (!reader_.ReadExportRun(run)) return std::nullopt;
      if (!RangeFits(index, run, symbols_.final_count())) {
        return environment_.Fail(
            "symbol dictionary decoding procedure (arith): Invalid EXRUNLENGTH value.");
      }
      if (!CountStep(run != 0)) return std::nullopt;
      // Symbols beyond export_count are passed over, but the index still advances by the whole
      // run. The difference cannot wrap, since no more than this is ever appended.
      const uint32_t wanted = exporting ? dictionary_.export_count - exported.size() : 0;
      for (uint32_t i = 0; i < std::min<uint32_t>(run, wanted); ++i) {
        if (!exported.Append(symbols_.Take(index + i))) return std::nullopt;
      }
      index += run;
    }
    return KW_Jbig2SymbolDictionary{std::move(exported)};
  }

  static bool ChangeSide(int32_t& side, int32_t change) {
    // Testing before adding keeps the side between 0 and kMaxSymbolSide. From a side of 10, a
    // change of -10 is accepted and -11 is not.
    if (change < -side || change > kMaxSymbolSide - side) return false;
    side += change;
    return true;
  }

  bool CountStep(bool made_progress) {
    // Idle steps add up over the whole dictionary, classes and runs together, and progress does
    // not reset them: 131072 pass and the next one fails.
    if (!made_progress && ++idle_steps_ > kMostIdleSteps) return Fail("no progress.");
    return environment_.Spend(kSymbolWork);
  }

  bool Fail(const char* reason) {
    environment_.Fail("symbol dictionary decoding procedure (%s): %s", Reader::kName, reason);
    return false;
  }

  const KW_Jbig2SymbolDictDecoder& dictionary_;
  Environment& environment_;
  Reader& reader_;
  SymbolList symbols_;
  int32_t height_ = 0;
  uint32_t idle_steps_ = 0;
};

// T.88 Table 17.
std::optional<TextRegionTables> AggregateTables(StandardTableCache& standard,
                                                uint32_t symbol_count) {
  using enum StandardTable;
  // The tables stay in the cache, which must outlive the reader that uses these pointers.
  TextRegionTables tables;
  tables.first_s = standard.Get(kB6);
  tables.next_s = standard.Get(kB8);
  tables.strip_t = standard.Get(kB11);
  tables.refined_width = tables.refined_height = standard.Get(kB15);
  tables.refined_x = tables.refined_y = tables.refined_width;
  tables.refinement_size = standard.Get(kB1);
  // Derived from the final number of symbols, so the length stays the same while the dictionary
  // grows. An id takes at least one bit.
  tables.id_length = std::max(1u, CodeLength(symbol_count));
  // The other refinement fields are copies of refined_width, so one test covers them.
  const bool complete = tables.first_s && tables.next_s && tables.strip_t && tables.refined_width &&
                        tables.refinement_size;
  return complete ? std::optional(tables) : std::nullopt;
}

}  // namespace

std::optional<KW_Jbig2SymbolDictionary> KW_Jbig2SymbolDictDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, SymbolContexts& contexts) const {
  // Plain symbols read no ids, so no symbols are counted for them. For aggregates the count
  // includes the symbols still to be decoded.
  const uint32_t id_count = aggregate ? static_cast<uint32_t>(input_symbols.size()) + new_count : 0;
  auto id_decoder = KW_Jbig2SymbolIdDecoder::Create(environment.module(), id_count);
  if (!id_decoder) return std::nullopt;
  ArithmeticReader reader(*this, decoder, contexts, std::move(*id_decoder));
  return DictionaryBuilder(*this, reader).Run();
}

std::optional<KW_Jbig2SymbolDictionary> KW_Jbig2SymbolDictDecoder::DecodeWithHuffman(
    KW_Jbig2BitStream& stream, SymbolContexts& contexts, const SymbolDictionaryTables& tables,
    StandardTableCache& standard) const {
  const std::optional<TextRegionTables> fixed =
      AggregateTables(standard, static_cast<uint32_t>(input_symbols.size()) + new_count);
  if (!fixed) return std::nullopt;
  HuffmanReader reader(*this, stream, contexts, tables, *fixed);
  return DictionaryBuilder(*this, reader).Run();
}

}  // namespace codec::jbig2
