/*
 * Decodes the text, halftone, generic and refinement regions and delivers their pixels. Each
 * handler reads its header from data_.stream, has AdmitRegion check the region, collects what the
 * referred segments supply and runs a decoder on the rest of the data. The image of an
 * intermediate region is kept in its segment, where a refinement can find it, and that of an
 * immediate one is drawn on the page. Only a generic region can stop halfway: its state then stays
 * in pending_region_ and the next call of its handler goes on from there.
 */
#include <algorithm>

#include "codec/jbig2/context.h"
#include "codec/jbig2/halftone_region.h"

namespace codec::jbig2 {
namespace {

// T.88 7.4.3.1. The rest of the header goes straight to the decoder.
struct TextRegionHeader {
  KW_Jbig2RegionInfo region;
  bool huffman = false;
  // Read only with Huffman coding; otherwise it stays 0 and is not used.
  uint16_t table_selections = 0;
};

std::optional<TextRegionHeader> ReadHeader(KW_Jbig2BitStream& stream,
                                           KW_Jbig2TextRegionDecoder& decoder) {
  TextRegionHeader header;
  uint16_t flags;
  if (!ReadRegionInfo(stream, header.region) || !stream.ReadFields(flags)) return std::nullopt;
  decoder.width = header.region.width;
  decoder.height = header.region.height;
  header.huffman = BitField(flags, 0);
  decoder.refine = BitField(flags, 1);
  decoder.log_strip_size = BitField(flags, 2, 2);
  decoder.corner = static_cast<ReferenceCorner>(BitField(flags, 4, 2));
  decoder.transposed = BitField(flags, 6);
  decoder.op = static_cast<KW_Jbig2ComposeOp>(BitField(flags, 7, 2));
  decoder.default_pixel = BitField(flags, 9);
  // The offset is a signed number of five bits, with bit 14 as its sign. A field of 11101 has 13
  // in the low four bits, and 13 - 16 gives -3.
  decoder.s_offset = BitField(flags, 10, 4) - 16 * BitField(flags, 14);
  decoder.refinement.number = BitField(flags, 15);
  // The optional parts come in this order in the stream, each present only if its flag is set, and
  // the instance count follows them.
  if ((header.huffman && !stream.ReadFields(header.table_selections)) ||
      (decoder.refine && !ReadAdaptivePixels(stream, decoder.refinement)) ||
      !stream.ReadFields(decoder.instance_count)) {
    return std::nullopt;
  }
  return header;
}

std::optional<TextRegionTables> ChooseTables(Environment& environment, StandardTableCache& standard,
                                             SegmentSpan referred, uint16_t selections) {
  using enum StandardTable;
  // The order of the names is the layout of the field, since a name's value times two is its
  // lowest bit. kWidth is 3 and lies in bits 6 and 7; kSize is 7 and takes bit 14 alone.
  enum Field { kFirstS, kNextS, kStripT, kWidth, kHeight, kX, kY, kSize };
  const auto selection = [selections](Field field) {
    return BitField(selections, 2 * field, field == kSize ? 1 : 2);
  };
  // kNextS and kStripT are left out because they have three standard tables, so the value 2 is a
  // valid choice for them.
  for (const Field field : {kFirstS, kWidth, kHeight, kX, kY}) {
    if (selection(field) != kReservedSelection) continue;
    return environment.Fail(
        "text region segment : SBHUFFFS=2 or SBHUFFRDW=2 or SBHUFFRDH=2 or SBHUFFRDX=2 or "
        "SBHUFFRDY=2 is not permitted");
  }
  TableChooser chooser(environment.module(), standard, referred,
                       "text region segment : %s can't find user supplied table");
  TextRegionTables tables;
  // As T.88 assigns user supplied tables in the order of the fields, these calls must not be
  // rearranged.
  tables.first_s = chooser.Choose("SBHUFFFS", selection(kFirstS), {kB6, kB7});
  tables.next_s = chooser.Choose("SBHUFFDS", selection(kNextS), {kB8, kB9, kB10});
  tables.strip_t = chooser.Choose("SBHUFFDT", selection(kStripT), {kB11, kB12, kB13});
  tables.refined_width = chooser.Choose("SBHUFFRDW", selection(kWidth), {kB14, kB15});
  tables.refined_height = chooser.Choose("SBHUFFRDH", selection(kHeight), {kB14, kB15});
  tables.refined_x = chooser.Choose("SBHUFFRDX", selection(kX), {kB14, kB15});
  tables.refined_y = chooser.Choose("SBHUFFRDY", selection(kY), {kB14, kB15});
  tables.refinement_size = chooser.Choose("SBHUFFRSIZE", selection(kSize), {kB1});
  return chooser.failed() ? std::nullopt : std::optional(tables);
}

std::optional<KW_Jbig2Image> DecodeHuffmanText(const KW_Jbig2TextRegionDecoder& decoder,
                                               KW_Jbig2BitStream& stream, ContextSpan contexts,
                                               StandardTableCache& standard, SegmentSpan referred,
                                               uint16_t selections) {
  Environment& environment = decoder.environment;
  // The table of symbol codes comes first in the data and has one entry for each symbol, so
  // decoder.symbols must be set before this call.
  const std::optional<PrefixCodes> id_codes = DecodeSymbolIdTable(
      environment.module(), stream, static_cast<uint32_t>(decoder.symbols.size()));
  if (!id_codes) {
    return environment.Fail("text region segment: symbol ID huffman table decode failure!");
  }
  // The text itself starts on a byte boundary after the table. ChooseTables does not touch the
  // stream.
  stream.AlignToByte();
  std::optional<TextRegionTables> tables =
      ChooseTables(environment, standard, referred, selections);
  if (!tables) return std::nullopt;
  // This points to the local id_codes, which has to live until decoding returns.
  tables->id_codes = &*id_codes;
  return decoder.DecodeWithHuffman(stream, contexts, *tables);
}

// Nothing if `referred` is no dictionary with patterns.
std::optional<std::span<const KW_Jbig2Image>> PatternsOf(Environment& environment,
                                                         const KW_Jbig2Segment* referred) {
  // FindSegment gives a null pointer for a number that it does not know, and that case ends here
  // too.
  if (!referred || referred->type != SegmentType::kPatternDictionary) {
    return environment.Fail("halftone region segment : refered to segment is not pattern dict");
  }
  const auto* dictionary = std::get_if<KW_Jbig2PatternDictionary>(&referred->result);
  if (!dictionary) return environment.Fail("halftone region segment : has no patterns input");
  // A span over the patterns in the referred segment, which must keep its result while the region
  // is decoded.
  return dictionary->patterns;
}

}  // namespace

KW_Jbig2Result KW_Jbig2Context::HandleTextRegion(KW_Jbig2Segment& segment) {
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2TextRegionDecoder decoder{environment_};
  const std::optional<TextRegionHeader> header = ReadHeader(stream, decoder);
  if (!header) return Fail(Result::kTooShort, "text region segment : data header too short.");
  // The size and operator are checked before any segment is looked up or any pixel is decoded.
  if (const Result result = AdmitRegion(header->region); result != Result::kOk) return result;

  const auto referred =
      FindReferredSegments(segment, "text region segment : can't find refered to segments");
  if (!referred) return Result::kSyntaxError;
  const auto symbols = GatherSymbols(*referred);
  Vector<KW_Jbig2ArithContext> contexts(module_);
  // Only refinement needs contexts here. Without it the vector stays empty and is passed on like
  // that.
  if (!symbols || (decoder.refine && !contexts.Extend(decoder.refinement.ContextCount()))) {
    return Result::kSyntaxError;
  }
  decoder.symbols = *symbols;

  if (header->huffman) {
    return DeliverRegion(segment, header->region,
                         DecodeHuffmanText(decoder, stream, contexts, standard_tables_, *referred,
                                           header->table_selections));
  }
  KW_Jbig2ArithDecoder arithmetic(stream);
  return DeliverRegion(segment, header->region, decoder.DecodeWithArithmetic(arithmetic, contexts));
}

KW_Jbig2Result KW_Jbig2Context::HandleHalftoneRegion(KW_Jbig2Segment& segment) {
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2RegionInfo region;
  uint8_t flags;
  HalftoneGrid grid;
  if (!ReadRegionInfo(stream, region) ||
      !stream.ReadFields(flags, grid.columns, grid.rows, grid.origin_x, grid.origin_y, grid.step_x,
                         grid.step_y)) {
    return Fail(Result::kTooShort, "halftone region segment : data header too short.");
  }
  if (const Result result = AdmitRegion(region); result != Result::kOk) return result;
  // This must precede the use of referred[0], which does not exist in an empty list.
  if (segment.referred.size() != 1) {
    return Fail(Result::kSyntaxError,
                "halftone region segment : refered to segment count not equals 1");
  }
  const std::optional<const KW_Jbig2Segment*> referred = FindSegment(segment.referred[0]);
  // Empty means that the search itself was given up. A segment that was not found is a null
  // pointer and is reported by PatternsOf.
  if (!referred) return Result::kSyntaxError;
  const auto patterns = PatternsOf(environment_, *referred);
  if (!patterns) return Result::kSyntaxError;
  // Three bits can hold values that name no operator, so this one is converted with a check,
  // unlike the two bits of a text region.
  const std::optional<KW_Jbig2ComposeOp> op = ToComposeOp(BitField(flags, 4, 3));
  if (!op) {
    return Fail(Result::kSyntaxError, "halftone region segment : invalid combination operator.");
  }

  // Flags of 0x13, for example, mean MMR coding, template 1, no skipping, operator value 1 and a
  // default pixel of 0.
  const bool mmr = BitField(flags, 0);
  const KW_Jbig2HalftoneDecoder decoder{.environment = environment_,
                                        .width = region.width,
                                        .height = region.height,
                                        .patterns = *patterns,
                                        .grid = grid,
                                        .template_number = BitField(flags, 1, 2),
                                        .skip_outside = BitField(flags, 3) != 0,
                                        .op = *op,
                                        .default_pixel = BitField(flags, 7) != 0};
  if (mmr) return DeliverRegion(segment, region, decoder.DecodeWithMmr(stream));

  Vector<KW_Jbig2ArithContext> contexts(module_);
  if (!contexts.Extend(GenericTemplate{decoder.template_number}.ContextCount())) {
    return Result::kSyntaxError;
  }
  KW_Jbig2ArithDecoder arithmetic(stream);
  return DeliverRegion(segment, region, decoder.DecodeWithArithmetic(arithmetic, contexts));
}

KW_Jbig2Result KW_Jbig2Context::HandleGenericRegion(KW_Jbig2Segment& segment) {
  // The header was read before the pause and data_.stream has moved past it, so nothing is parsed
  // again. The segment must be the one that the pending region was started for.
  if (pending_region_)
    return DeliverGenericRows(segment, pending_region_->decoder.ContinueDecode());

  constexpr const char* kTooShort = "generic region segment : data header too short.";
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2RegionInfo region;
  uint8_t flags_field;
  if (!ReadRegionInfo(stream, region) || !stream.ReadFields(flags_field)) {
    return Fail(Result::kTooShort, kTooShort);
  }
  // The known number of rows caps the declared height. The comparison is unsigned, so a height of
  // 0xffffffff with 100 rows becomes 100; the test for negative sizes has to come after it.
  if (data_.row_count) {
    region.height = static_cast<int32_t>(std::min<uint32_t>(region.height, *data_.row_count));
  }
  if (region.HasNegativeSize())
    return Fail(Result::kFailed, "generic region segment : wrong data.");
  const GenericRegionFlags flags(flags_field);
  GenericTemplate pixels{flags.template_number};
  if (!flags.mmr && !ReadAdaptivePixels(stream, pixels)) return Fail(Result::kTooShort, kTooShort);
  if (flags.extended_template) {
    return Fail(Result::kSyntaxError, "generic region segment : extended template not supported.");
  }
  if (const Result result = AdmitRegion(region); result != Result::kOk) return result;

  const KW_Jbig2GenericRegionDecoder::Parameters parameters{region.width, region.height, pixels,
                                                            flags.typical_prediction};
  // The region is built in place in the member, not on the stack, because ContinueDecode takes no
  // arguments and goes on with the image, arithmetic decoder and contexts given at the start.
  PendingRegion& pending = pending_region_.emplace(environment_, region, parameters);
  if (flags.mmr) {
    // No pause check is passed for MMR coding.
    return DeliverGenericRows(segment, pending.decoder.BeginMmrDecode(pending.image, stream));
  }
  if (!pending.contexts.Extend(pixels.ContextCount())) return Result::kSyntaxError;
  // Must follow the reading of the adaptive pixels, since the coded data begins right after them.
  pending.arithmetic.Init(stream);
  return DeliverGenericRows(
      segment, pending.decoder.BeginArithDecode(pending.image, pending.arithmetic, pending.contexts,
                                                pause_));
}

KW_Jbig2Result KW_Jbig2Context::HandleRefinementRegion(KW_Jbig2Segment& segment) {
  constexpr const char* kTooShort = "generic refinement region segment : data header too short.";
  KW_Jbig2BitStream& stream = data_.stream;
  KW_Jbig2RegionInfo region;
  uint8_t flags;
  if (!ReadRegionInfo(stream, region) || !stream.ReadFields(flags)) {
    return Fail(Result::kTooShort, kTooShort);
  }
  RefinementTemplate pixels{BitField(flags, 0)};
  if (!ReadAdaptivePixels(stream, pixels)) return Fail(Result::kTooShort, kTooShort);
  if (const Result result = AdmitRegion(region); result != Result::kOk) return result;

  // Found only after AdmitRegion, so a reference taken from the page is never asked for with a
  // negative size.
  const std::optional<KW_Jbig2Image> reference = FindReference(segment, region);
  Vector<KW_Jbig2ArithContext> contexts(module_);
  if (!reference || !contexts.Extend(pixels.ContextCount())) return Result::kSyntaxError;
  const KW_Jbig2RefinementDecoder decoder{.environment = environment_,
                                          .width = region.width,
                                          .height = region.height,
                                          .pixels = pixels,
                                          .reference = *reference,
                                          .typical_prediction = BitField(flags, 1) != 0};
  KW_Jbig2ArithDecoder arithmetic(stream);
  return DeliverRegion(segment, region, decoder.Decode(arithmetic, contexts));
}

// Every region passes through here before it is decoded. Negative sizes are turned away first, so
// AllowForPicture does not see them.
KW_Jbig2Result KW_Jbig2Context::AdmitRegion(const KW_Jbig2RegionInfo& region) {
  if (region.HasNegativeSize()) return Result::kFailed;
  if (!region.op) return Fail(Result::kSyntaxError, "segment syntax error.");
  environment_.AllowForPicture(region.width, region.height);
  return Result::kOk;
}

KW_Jbig2Result KW_Jbig2Context::DeliverRegion(KW_Jbig2Segment& segment,
                                              const KW_Jbig2RegionInfo& region,
                                              std::optional<KW_Jbig2Image> image) {
  // A missing image also goes to Keep, which reports it as kSyntaxError. An intermediate image
  // stays in the segment and the page is not changed.
  if (!image || IsIntermediateRegion(segment.type)) return Keep(segment, std::move(image));
  return page_.Draw(region, std::move(*image)) ? Result::kOk : Result::kSyntaxError;
}

// The page shows the rows of an immediate region as they arrive.
KW_Jbig2Result KW_Jbig2Context::DeliverGenericRows(KW_Jbig2Segment& segment,
                                                   KW_Jbig2Status status) {
  // pending_region_ must be set when this is called. A pause also ends in kOk; what tells it from
  // the end is that pending_region_ is still set.
  if (status == KW_Jbig2Status::kFailed) return Result::kSyntaxError;
  PendingRegion& pending = *pending_region_;
  const Rect& band = pending.decoder.band();
  const bool finished = status == KW_Jbig2Status::kFinished;
  const bool intermediate = IsIntermediateRegion(segment.type);
  Result result = Result::kOk;
  // A final band that starts at row 0 means that no rows were drawn before, so the whole image can
  // be handed over. If rows 0 to 39 were drawn at a pause, the last call draws only the band from
  // 40 on, as drawing rows twice would spoil an operator such as XOR. An intermediate region draws
  // nothing at a pause and is kept whole at the end.
  if (finished && (intermediate || band.top == 0)) {
    result = DeliverRegion(segment, pending.info, std::move(pending.image));
  } else if (!intermediate && !page_.Draw(pending.info, pending.image, band)) {
    result = Result::kSyntaxError;
  }
  // Reset only after the drawing, which still uses the image and info in it. While it is set,
  // HandleGenericRegion resumes instead of reading a header.
  if (finished) pending_region_.reset();
  return result;
}

std::optional<KW_Jbig2Image> KW_Jbig2Context::FindReference(const KW_Jbig2Segment& segment,
                                                            const KW_Jbig2RegionInfo& region) {
  // With no referred segment, the region refines what the page already shows in its place.
  if (segment.referred.empty()) return page_.Extract(region);
  for (const uint32_t number : segment.referred) {
    const std::optional<const KW_Jbig2Segment*> found = FindSegment(number);
    if (!found) return std::nullopt;
    const KW_Jbig2Segment* referred = *found;
    if (!referred) {
      return environment_.Fail(
          "generic refinement region segment : can't find refered to segments");
    }
    // Segments of other types are passed over, and the first intermediate region decides the
    // outcome, even if it holds no image.
    if (!IsIntermediateRegion(referred->type)) continue;
    const auto* image = std::get_if<KW_Jbig2Image>(&referred->result);
    return image ? std::optional(image->Share()) : std::nullopt;
  }
  return environment_.Fail(
      "generic refinement region segment : can't find refered to intermediate region");
}

}  // namespace codec::jbig2
