// What the decoder says about data that is damaged, beyond its limits or hostile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/jbig2/context.h"
#include "tests/jbig2/decoding.h"
#include "tests/jbig2/samples.h"

namespace {

using namespace jbig2_encoder;
using codec::jbig2::KW_Jbig2Context;
using enum KW_Jbig2Result;
using test::Jbig2Samples;

// `message` is a part of what the decoder must say.
void ExpectResult(const Bytes& file, KW_Jbig2Result result, const std::string& message) {
  // An empty message is part of any text, so a case that passes one checks the result alone.
  SCOPED_TRACE(message);
  test::MessageLog log;
  const auto context = KW_Jbig2Context::Create(
      log, {}, file, codec::jbig2::KW_Jbig2StreamMode::kFileHeader, nullptr);
  EXPECT_EQ(context->DecodeFirstPage(), result);
  EXPECT_THAT(log.text, testing::HasSubstr(message));
  // Going on after the end must change nothing: a finished context stays finished and a failed one
  // stays failed.
  context->Continue();
  EXPECT_EQ(context->status(), result == kOk ? KW_Jbig2Status::kFinished : KW_Jbig2Status::kFailed);
}

using Damage = std::function<void(Segment&)>;

// The bytes are captured by value because the damage is applied long after this returns. They
// overwrite in place and never lengthen the data, so the offset plus their count must lie within
// the segment.
Damage Write(size_t offset, Bytes bytes) {
  return [=](Segment& segment) { std::ranges::copy(bytes, segment.data.begin() + offset); };
}
Damage CutTo(size_t size) {
  return [=](Segment& segment) { segment.data.resize(size); };
}
// Replaces the whole list of referred segments rather than adding to it.
Damage ReferTo(Numbers numbers) {
  return [=](Segment& segment) { segment.referred = numbers; };
}
Damage Retype(int type) {
  return [=](Segment& segment) { segment.type = type; };
}

TEST(Jbig2Damage, FileHeaders) {
  const Bytes file = Jbig2Samples().at("generic-mmr").ToFile();
  const auto first = [&](size_t size) { return Bytes(file.begin(), file.begin() + size); };
  // The header is an 8-byte signature, a flags byte and a 4-byte page count. These lengths end
  // inside the signature, right after it, and inside the count.
  for (const size_t size : {7, 8, 11})
    ExpectResult(first(size), kTooShort, "file header too short.");
  // Long enough for a header and right in its first byte, but wrong from the second on.
  ExpectResult(Bytes(20, 0x97), kNotJbig2, "not jbig2 file");
  // A header with no segments behind it: well formed, yet there is no page to decode.
  ExpectResult(Document().ToFile(), kFailed, "");

  Bytes many_pages = file;
  // Bytes 9 to 12 hold the page count, which now claims 4294967295 pages. The decoder must not
  // depend on it to decode the first one.
  std::fill_n(many_pages.begin() + 9, 4, 0xFF);
  ExpectResult(many_pages, kOk, "");
}

TEST(Jbig2Damage, Segments) {
  // Offsets count from the start of a segment's data, and numbers there are big-endian. Writing
  // 0x70 over the top byte of a width of 150 gives 0x70000096, the 1879048342 in the message.
  // Several rows sit on both sides of a limit: 65535 exported symbols pass and 65536 do not. A
  // grid of 65536 by 65536 cells is refused, while one of width 0 has no cells whatever its height
  // and is fine.
  const struct {
    const char* sample;
    size_t segment;
    Damage damage;
    KW_Jbig2Result result;
    const char* message;
  } kCases[] = {
      {"text-0-0", 2, ReferTo(Numbers(65, 1)), kLimitExceeded, "Too many referred segments."},
      {"text-0-0", 2, ReferTo({2}), kTooShort, "than this segment number.\nheader too short."},
      {"generic-mmr", 0, Retype(61), kSyntaxError, "segment syntax error."},
      {"generic-mmr", 0, CutTo(18), kTooShort, "segment data too short."},
      {"generic-mmr", 0, Write(0, {0x7F}), kFailed, ""},
      {"stripes-0", 0, Write(17, {0}), kOk,
       "warning: page height = 0xffffffff buf stripe field is 0"},
      {"stripes-0", 2, Write(0, {0x7F}), kFailed, ""},

      {"generic-0-0-0", 1, CutTo(25), kTooShort, "generic region segment : data header too short."},
      {"generic-0-0-0", 1, Write(0, {0x80}), kFailed, "generic region segment : wrong data."},
      {"generic-0-0-0", 1, Write(0, {0x70}), kSyntaxError,
       "Failed with width = 1879048342, height = 70\n"},
      {"generic-0-0-0", 1, Write(16, {5}), kSyntaxError, "segment syntax error."},
      {"generic-0-0-0", 1, Write(17, {0x10}), kSyntaxError, "extended template"},
      {"generic-0-0-0", 1, Write(3, {0}), kOk, ""},

      {"refinement-0", 2, CutTo(20), kTooShort,
       "refinement region segment : data header too short."},
      {"refinement-0", 2, ReferTo({0}), kSyntaxError, "can't find refered to intermediate region"},
      {"refinement-0", 2, ReferTo({0, 1}), kOk, ""},
      {"refinement-0", 2, Write(0, {0x70}), kSyntaxError,
       "refinement region decoding procedure: Create"},

      {"text-0-0", 1, CutTo(17), kTooShort, "symbol dictionary segment : data header too short."},
      {"text-0-0", 1, Write(10, {0, 1, 0, 0}), kLimitExceeded, "too many export/new symbols."},
      {"text-0-0", 1, Write(10, {0, 0, 0xFF, 0xFF}), kOk, ""},
      {"text-0-0", 1, Write(17, {2}), kSyntaxError, "(arith): NSYMSDECODED >= SDNUMNEWSYMS."},
      {"text-0-0", 1, Write(13, {5}), kSyntaxError, "(arith): symbol id out of range.("},
      {"text-1-0", 1, Write(1, {0x21}), kSyntaxError, "SDHUFFDH=2 or SDHUFFDW=2 is not permitted."},
      {"text-1-0", 1, Write(1, {0x41}), kSyntaxError,
       "SDHUFFBMSIZE can't find user supplied table."},
      {"text-1-0", 1, Write(10, {0xF8, 1}), kSyntaxError, "(huffman): invalid HCHEIGHT value."},
      {"text-1-0", 1, Write(10, {0x7C, 1}), kSyntaxError, "(huffman): invalid SYMWIDTH value."},
      {"text-1-0", 1, CutTo(14), kSyntaxError,
       "dictionary decoding procedure (huffman): too short."},
      {"retained-contexts", 4, Write(0, {0x03}), kSyntaxError, "retained contexts do not match."},

      {"text-0-0", 2, CutTo(22), kTooShort, "text region segment : data header too short."},
      {"text-0-0", 2, Write(0, {0x70}), kSyntaxError, ""},
      {"references-192", 65, ReferTo({7}), kSyntaxError,
       "text region segment : can't find refered to"},
      {"text-1-0", 2, Write(20, {0x02}), kSyntaxError, "SBHUFFFS=2 or SBHUFFRDW=2"},
      {"text-1-0", 2, Write(20, {0x30}), kSyntaxError, "SBHUFFDT can't find user supplied table"},
      {"text-1-0", 2, CutTo(44), kSyntaxError, "symbol ID huffman table decode failure!"},
      {"text-1-0", 2, CutTo(60), kSyntaxError,
       "text region decoding procedure (huffman): too short."},
      {"tables-1", 1, CutTo(11), kSyntaxError, "tables segment : can't read the table."},

      {"halftone-tiled-0", 1, CutTo(6), kTooShort,
       "pattern dictionary segment : data header too short."},
      {"halftone-tiled-0", 1, Write(3, {0, 1, 0, 0}), kLimitExceeded, "too max gray max."},
      {"halftone-tiled-0", 1, Write(1, {0}), kSyntaxError, ""},
      {"halftone-tiled-0", 2, CutTo(37), kTooShort,
       "halftone region segment : data header too short."},
      {"halftone-tiled-0", 2, ReferTo({1, 1}), kSyntaxError,
       "refered to segment count not equals 1"},
      {"halftone-tiled-0", 2, ReferTo({0}), kSyntaxError, "refered to segment is not pattern dict"},
      {"halftone-tiled-0", 2, Write(17, {0x50}), kSyntaxError,
       "halftone region segment : invalid combination operator."},
      {"halftone-tiled-0", 2, Write(18, {0, 1, 0, 0, 0, 1, 0, 0}), kSyntaxError,
       "halftone region segment : grid has too many cells."},
      {"halftone-tiled-0", 2, Write(18, {0, 0, 0, 0, 0x7F}), kOk, ""},
      {"halftone-slanted-0", 2, Write(18, {0, 0, 0x7F, 0, 0, 0, 0x7F}), kSyntaxError,
       "amount of work"},
  };
  for (const auto& [sample, segment, damage, result, message] : kCases) {
    SCOPED_TRACE(std::string(sample) + ", segment " + std::to_string(segment));
    // A copy for each row, so that damage doesn't carry over to the next row with the same sample.
    Document document = Jbig2Samples().at(sample);
    // The index is the position in the document. at() throws if a sample has fewer segments than a
    // row expects.
    damage(document.segments.at(segment));
    ExpectResult(document.ToFile(), result, message);
  }
}

TEST(Jbig2Damage, AReferredSegmentMustHaveItsResultAlready) {
  for (const char* name : {"text-0-0", "halftone-tiled-0", "refinement-0"}) {
    Document document = Jbig2Samples().at(name);
    std::swap(document.segments[1], document.segments[2]);
    // In this organisation all headers come before all data. The decoder thus knows the referred
    // segment from its header when the referring one is decoded, but that segment has no result
    // yet, and using it must fail cleanly rather than reach for nothing.
    ExpectResult(document.ToFile(Organisation::kRandomAccess), kSyntaxError, "");
  }
}

TEST(Jbig2Damage, ARefinementBlockMustEndWhereItsSizeSays) {
  for (const char* name : {"text-refined-1-0", "aggregate-1-0"}) {
    Document document = Jbig2Samples().at(name);
    Bytes& data = document.segments[2].data;
    const Bytes marker = {0xFF, 0xAC};
    // FF AC ends a block of arithmetic-coded data. A zero put in front of it makes the block one
    // byte longer while the size stored with it stays as it was, so the two disagree.
    data.insert(std::search(data.begin(), data.end(), marker.begin(), marker.end()), 0);
    ExpectResult(document.ToFile(), kSyntaxError, "procedure doesn't equal SBHUFFRSIZE.");
  }
}

// The smallest file that makes the decoder read a dictionary: one small page and nothing drawn on
// it.
Bytes FileWithDictionary(const Dictionary& dictionary) {
  Document document;
  document.BeginPage(8, 8).AddDictionary(dictionary);
  return document.ToFile();
}

TEST(Jbig2Damage, ExportRunsStayWithinTheSymbolsAndMustAdvance) {
  // Runs alternate between symbols left out and symbols exported, beginning with those left out.
  // There are two symbols here, so 0, 0, 0, 1, 0, 1 exports both one at a time, and its empty runs
  // are legal.
  const auto with_runs = [](std::vector<int> runs) {
    return FileWithDictionary({.symbols = {{Picture(2, 2)}, {Picture(3, 2)}}, .export_runs = runs});
  };
  ExpectResult(with_runs({0, 0, 0, 1, 0, 1}), kOk, "");
  ExpectResult(with_runs({0, 3}), kSyntaxError, "Invalid EXRUNLENGTH value.");
  // These add up to 2, the right total, so the negative run has to be refused by itself.
  ExpectResult(with_runs({1, 0, -1, 2}), kSyntaxError, "Invalid EXRUNLENGTH value.");
  // Runs of zero never reach the last symbol; without a limit such data would keep the loop busy
  // as long as it lasts.
  ExpectResult(with_runs(std::vector<int>(200'000)), kSyntaxError, "no progress.");
}

TEST(Jbig2Damage, EndlessInstancesAreCutOff) {
  const auto repeating = [](const Picture& symbol) {
    // Once the contexts have learnt the repetition, the 1 bits after the data go on with it.
    Document document;
    document.BeginPage(symbol.width, symbol.height);
    const uint32_t dictionary = document.AddDictionary({.symbols = {{symbol}}, .huffman = true});
    // Three thousand identical instances teach the arithmetic decoder's contexts to expect one
    // more of the same.
    const Text text{.instances = std::vector<Instance>(3000)};
    Region region = TextRegion(text, {Picture(symbol.width, 0)});
    region.picture = symbol;
    document.Draw(region, {}, kOr, {dictionary});
    // Offset 19 is the top byte of the instance count, behind 17 bytes of region information and 2
    // of flags. The count goes from 3000 to 0xFF000BB8, over four thousand million, far more than
    // the data holds.
    Write(19, {0xFF})(document.segments.back());
    return document.ToFile();
  };
  // Two different guards have to stop this. One-pixel symbols cost little, so the decoder runs out
  // of data first. Symbols of 1000 by 200 draw 200,000 pixels each, so the limit on work steps in
  // before that.
  ExpectResult(repeating(Picture(1, 1)), kSyntaxError, "(arith): too short.");
  ExpectResult(repeating(Picture(1000, 200)), kSyntaxError, "unreasonable amount of work");
}

}  // namespace
