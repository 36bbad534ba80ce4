/*
 * Decodes the two kinds of dictionary segment, symbols and patterns, and leaves each in its
 * segment's result for later segments to refer to. Both handlers read a header from data_.stream,
 * check its limits and run a decoder over what follows in the same stream, so the reads must keep
 * their order. Arithmetic contexts are prepared only for the coding that needs them. A symbol
 * dictionary also draws symbols, Huffman tables and retained contexts from the segments it refers
 * to, so those must have been processed first.
 */
#include <algorithm>

#include "codec/jbig2/context.h"

namespace codec::jbig2 {
namespace {

constexpr uint32_t kMostSymbols = 65535;

// T.88 7.4.2.1.1.
struct SymbolDictionaryFlags {
  // The arguments of BitField are the lowest bit and the width, which is one bit if left out.
  // Flags of 0x0802 have bits 1 and 11 set: aggregate is true, generic_template is 2 and huffman
  // is false, so the coding is arithmetic.
  explicit SymbolDictionaryFlags(uint16_t flags)
      : huffman(BitField(flags, 0)),
        aggregate(BitField(flags, 1)),
        height_table(BitField(flags, 2, 2)),
        width_table(BitField(flags, 4, 2)),
        bitmap_size_table(BitField(flags, 6)),
        instance_count_table(BitField(flags, 7)),
        reuses_contexts(BitField(flags, 8)),
        retains_contexts(BitField(flags, 9)),
        generic_template(BitField(flags, 10, 2)),
        refinement_template(BitField(flags, 12, 2) != 0) {}

  bool huffman;
  bool aggregate;
  uint8_t height_table;
  uint8_t width_table;
  uint8_t bitmap_size_table;
  uint8_t instance_count_table;
  bool reuses_contexts;
  bool retains_contexts;
  uint8_t generic_template;
  uint8_t refinement_template;
};

std::optional<SymbolDictionaryFlags> ReadHeader(KW_Jbig2BitStream& stream,
                                                KW_Jbig2SymbolDictDecoder& decoder) {
  const std::optional<uint16_t> field = stream.ReadInt16();
  if (!field) return std::nullopt;
  const SymbolDictionaryFlags flags(*field);
  decoder.aggregate = flags.aggregate;
  // Both template numbers must be set before ReadAdaptivePixels runs, because in T.88 the template
  // decides how many adaptive pixels the header holds.
  decoder.pixels.number = flags.generic_template;
  decoder.refinement.number = flags.refinement_template;
  // The short circuits follow the layout of the header: generic pixels exist only without Huffman
  // coding, refinement pixels only with aggregation, and the two counts come last. Another order
  // would read the wrong bytes.
  if ((!flags.huffman && !ReadAdaptivePixels(stream, decoder.pixels)) ||
      (flags.aggregate && !ReadAdaptivePixels(stream, decoder.refinement)) ||
      !stream.ReadFields(decoder.export_count, decoder.new_count)) {
    return std::nullopt;
  }
  return flags;
}

std::optional<SymbolDictionaryTables> ChooseTables(Environment& environment,
                                                   StandardTableCache& standard,
                                                   SegmentSpan referred,
                                                   const SymbolDictionaryFlags& flags) {
  using enum StandardTable;
  // Height and width have two standard tables each, so the value 2 names nothing. The other two
  // selections are single bits and cannot hold it.
  if (flags.height_table == kReservedSelection || flags.width_table == kReservedSelection) {
    return environment.Fail(
        "symbol dictionary segment : SDHUFFDH=2 or SDHUFFDW=2 is not permitted.");
  }
  TableChooser chooser(environment.module(), standard, referred,
                       "symbol dictionary segment : %s can't find user supplied table.");
  SymbolDictionaryTables tables;
  // T.88 hands out the user supplied tables in the order of these fields, and one chooser serves
  // all the calls, so their order matters. A failure is looked at once, after the last call.
  tables.height = chooser.Choose("SDHUFFDH", flags.height_table, {kB4, kB5});
  tables.width = chooser.Choose("SDHUFFDW", flags.width_table, {kB2, kB3});
  tables.bitmap_size = chooser.Choose("SDHUFFBMSIZE", flags.bitmap_size_table, {kB1});
  if (flags.aggregate) {
    tables.instance_count = chooser.Choose("SDHUFFAGGINST", flags.instance_count_table, {kB1});
  }
  return chooser.failed() ? std::nullopt : std::optional(tables);
}

// The contexts that the last of the referred dictionaries has retained, if it has.
const SymbolContexts* FindRetainedContexts(SegmentSpan referred) {
  const SymbolContexts* retained = nullptr;
  for (const KW_Jbig2Segment* segment : referred) {
    if (const auto* dictionary = std::get_if<KW_Jbig2SymbolDictionary>(&segment->result)) {
      // A dictionary that retained nothing resets the pointer to null, so contexts from an earlier
      // one are not used in its place.
      retained = dictionary->retained ? &*dictionary->retained : nullptr;
    }
  }
  return retained;
}

// False when contexts are needed and the retained ones are of another kind.
bool Inherit(ContextSpan contexts, std::span<const KW_Jbig2ArithContext> retained) {
  // Contexts that this dictionary does not need stay empty, and whatever the other one retained
  // for them is ignored.
  if (contexts.empty()) return true;
  if (contexts.size() != retained.size()) return false;
  std::ranges::copy(retained, contexts.begin());
  return true;
}

std::optional<SymbolContexts> PrepareContexts(const KW_Jbig2SymbolDictDecoder& decoder,
                                              const SymbolDictionaryFlags& flags,
                                              SegmentSpan referred) {
  SymbolContexts contexts(decoder.environment.module());
  contexts.generic_template = flags.generic_template;
  // The sizes come from the templates that ReadHeader put in the decoder. Huffman coding without
  // aggregation leaves both vectors empty.
  if ((!flags.huffman && !contexts.generic.Extend(decoder.pixels.ContextCount())) ||
      (flags.aggregate && !contexts.refinement.Extend(decoder.refinement.ContextCount()))) {
    return std::nullopt;
  }
  const SymbolContexts* retained = flags.reuses_contexts ? FindRetainedContexts(referred) : nullptr;
  // The template is compared as well as the size, since templates 2 and 3 of T.88 both look at ten
  // pixels and a size alone could not tell them apart. If reuse is asked for but nothing was
  // retained, decoding starts from the new contexts without an error.
  if (retained && !((flags.huffman || retained->generic_template == flags.generic_template) &&
                    Inherit(contexts.generic, retained->generic) &&
                    Inherit(contexts.refinement, retained->refinement))) {
    return decoder.environment.Fail("symbol dictionary segment : retained contexts do not match.");
  }
  return contexts;
}

}  // namespace

KW_Jbig2Result KW_Jbig2Context::HandleSymbolDictionary(KW_Jbig2Segment& segment) {
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2SymbolDictDecoder decoder{environment_};
  const std::optional<SymbolDictionaryFlags> flags = ReadHeader(stream, decoder);
  if (!flags) return Fail(Result::kTooShort, "symbol dictionary segment : data header too short.");
  // Checked before any referred segment is looked up. A count of 65535 passes and 65536 fails.
  if (decoder.export_count > kMostSymbols || decoder.new_count > kMostSymbols) {
    return Fail(Result::kLimitExceeded, "symbol dictionary segment : too many export/new symbols.");
  }

  const auto referred =
      FindReferredSegments(segment, "symbol dictionary segment : can't find refered to segments");
  if (!referred) return Result::kSyntaxError;
  const auto input_symbols = GatherSymbols(*referred);
  std::optional<SymbolContexts> contexts = PrepareContexts(decoder, *flags, *referred);
  if (!input_symbols || !contexts) return Result::kSyntaxError;
  decoder.input_symbols = *input_symbols;

  std::optional<KW_Jbig2SymbolDictionary> dictionary;
  if (!flags->huffman) {
    KW_Jbig2ArithDecoder arithmetic(stream);
    dictionary = decoder.DecodeWithArithmetic(arithmetic, *contexts);
  } else if (const auto tables = ChooseTables(environment_, standard_tables_, *referred, *flags)) {
    dictionary = decoder.DecodeWithHuffman(stream, *contexts, *tables, standard_tables_);
  }
  // The contexts are moved only after decoding, so that a later dictionary inherits them as this
  // one left them.
  if (dictionary && flags->retains_contexts) dictionary->retained = std::move(contexts);
  // The dictionary is still empty if decoding failed or ChooseTables found no tables, and Keep
  // turns that into kSyntaxError.
  return Keep(segment, std::move(dictionary));
}

KW_Jbig2Result KW_Jbig2Context::HandlePatternDictionary(KW_Jbig2Segment& segment) {
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2PatternDictDecoder decoder{environment_};
  uint8_t flags;
  uint32_t largest_grey;
  if (!stream.ReadFields(flags, decoder.pattern_width, decoder.pattern_height, largest_grey)) {
    return Fail(Result::kTooShort, "pattern dictionary segment : data header too short.");
  }
  // Without this check the cast below would turn 65536 into 0.
  if (largest_grey > UINT16_MAX) {
    return Fail(Result::kLimitExceeded, "pattern dictionary segment : too max gray max.");
  }
  const bool mmr = BitField(flags, 0);
  decoder.template_number = BitField(flags, 1, 2);
  decoder.largest_grey = static_cast<uint16_t>(largest_grey);
  // MMR coding uses no arithmetic contexts, so it leaves before they are allocated.
  if (mmr) return Keep(segment, decoder.DecodeWithMmr(stream));

  Vector<KW_Jbig2ArithContext> contexts(module_);
  if (!contexts.Extend(GenericTemplate{decoder.template_number}.ContextCount())) {
    return Result::kSyntaxError;
  }
  KW_Jbig2ArithDecoder arithmetic(stream);
  return Keep(segment, decoder.DecodeWithArithmetic(arithmetic, contexts));
}

}  // namespace codec::jbig2
