// Pages as large as real ones decode, and streams that only claim to be large are refused at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "codec/jbig2/context.h"
#include "testbed/jbig2_encoder/document.h"
#include "tests/jbig2/decoding.h"

namespace {

using namespace jbig2_encoder;
using codec::jbig2::KW_Jbig2Context;
using enum KW_Jbig2Result;

// A3 at 600 dpi.
constexpr int kPageWidth = 7016;
constexpr int kPageHeight = 9921;

struct Outcome {
  KW_Jbig2Result result;
  std::string messages;
  std::optional<Picture> page;
  double seconds;  // Of processor time, which other work on the machine hardly changes.
};

Outcome Decode(const Bytes& file) {
  test::MessageLog log;
  const std::clock_t start = std::clock();
  const auto context = KW_Jbig2Context::Create(
      log, {}, file, codec::jbig2::KW_Jbig2StreamMode::kFileHeader, nullptr);
  Outcome outcome{context->DecodeFirstPage(), {}, {}, 0};
  outcome.seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  outcome.messages = log.text;
  if (outcome.result == kOk) outcome.page = test::ToPicture(context->page().image());
  return outcome;
}

// Some lines of shapes at the top, and nothing below them: the rows that an encoder may leave to
// the bits that a decoder makes up after the data.
Picture TopOfPage() {
  Picture picture(kPageWidth, kPageHeight);
  picture.Draw(Picture::Shapes(kPageWidth - 800, 1500, 3), 400, 400);
  return picture;
}

Document GenericPage(const GenericCoding& coding) {
  Document document;
  document.BeginPage(kPageWidth, kPageHeight).Draw(GenericRegion(TopOfPage(), coding));
  return document;
}

// TopOfPage refined into `fine`.
Document RefinedPage(const Picture& fine, bool typical) {
  const Picture rough = TopOfPage();
  Document document;
  document.BeginPage(kPageWidth, kPageHeight);
  document.AddIntermediate(GenericRegion(rough, {.mmr = true}));
  document.Draw(RefinementRegion(fine, rough, {.typical = typical}), {}, kReplace, {1});
  return document;
}

// TopOfPage with speckles where its shapes are, and as empty as before below them.
Picture SpeckledTopOfPage() {
  Picture picture = TopOfPage();
  picture.Draw(picture.Cut(0, 0, kPageWidth, 2000).Speckled(4), 0, 0, kReplace);
  return picture;
}

Document TextPage(bool huffman) {
  std::vector<Picture> glyphs;
  Dictionary dictionary{.huffman = huffman};
  for (int i = 0; i < 40; ++i) {
    glyphs.push_back(Picture::Noise(20 + i % 7, 30 + i % 5, i));
    dictionary.symbols.push_back({glyphs.back()});
  }
  Text text{.width = kPageWidth, .height = kPageHeight, .huffman = huffman};
  for (int y = 300; y < kPageHeight - 300; y += 60) {
    for (int x = 300; x < kPageWidth - 300; x += 40) {
      text.instances.push_back({(x + y) % 40, {x, y}});
    }
  }
  Document document;
  const uint32_t symbols = document.BeginPage(kPageWidth, kPageHeight).AddDictionary(dictionary);
  document.Draw(TextRegion(text, glyphs), {}, kOr, {symbols});
  return document;
}

Document HalftonePage(bool mmr) {
  constexpr int kCell = 8;
  Halftone halftone{.width = kPageWidth, .height = kPageHeight, .step = {kCell * 256, 0}};
  halftone.mmr = mmr;
  for (int dots = 0; dots <= 16; ++dots) {
    Picture pattern(kCell, kCell);
    for (int dot = 0; dot < dots; ++dot) pattern.Set(dot * 5 % kCell, dot * 3 % kCell, true);
    halftone.patterns.push_back(pattern);
  }
  for (int y = 0; y * kCell < kPageHeight; ++y) {
    std::vector<int>& row = halftone.greys.emplace_back();
    for (int x = 0; x * kCell < kPageWidth; ++x) row.push_back((x / 40 + y / 60) % 17);
  }
  Document document;
  document.BeginPage(kPageWidth, kPageHeight);
  const uint32_t patterns = document.Add(kPatternDictionary, PatternDictionary(halftone));
  document.Draw(HalftoneRegion(halftone), {}, kOr, {patterns});
  return document;
}

TEST(Jbig2LargePages, A3At600DpiDecodeInEveryKindOfRegion) {
  const std::pair<const char*, std::function<Document()>> kPages[] = {
      {"generic", [] { return GenericPage({}); }},
      {"generic, typical rows",
       [] { return GenericPage({.template_number = 1, .typical = true}); }},
      {"generic, MMR", [] { return GenericPage({.mmr = true}); }},
      {"generic, moved adaptive pixel",
       [] {
         return GenericPage({.adaptive = {{2, -1}}});
       }},
      {"refinement", [] { return RefinedPage(TopOfPage().Speckled(4), false); }},
      {"refinement, typical rows", [] { return RefinedPage(TopOfPage().Speckled(4), true); }},
      {"text", [] { return TextPage(false); }},
      {"halftone", [] { return HalftonePage(false); }},
      {"halftone, MMR", [] { return HalftonePage(true); }},
  };
  for (const auto& [name, make] : kPages) {
    SCOPED_TRACE(name);
    const Document document = make();
    const Outcome outcome = Decode(document.ToFile());
    EXPECT_EQ(outcome.result, kOk) << outcome.messages;
    EXPECT_TRUE(outcome.page == document.picture);
  }
}

// Below the speckles some 56 million pixels are empty, both in the refinement and in its
// reference, and the encoder leaves them to the bits that the decoder makes up after the data. That
// is more than may be decided one by one from made-up bits, so the page decodes only because each
// empty word is taken whole.
TEST(Jbig2LargePages, ARefinementTakesItsEmptyWordsWholeBeyondItsData) {
  const Picture fine = SpeckledTopOfPage();
  for (const bool typical : {false, true}) {
    SCOPED_TRACE(typical ? "typical rows" : "no typical rows");
    const Document document = RefinedPage(fine, typical);
    const Outcome outcome = Decode(document.ToFile());
    EXPECT_EQ(outcome.result, kOk) << outcome.messages;
    EXPECT_TRUE(outcome.page == document.picture);
  }
}

void PutNumber(Bytes& data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Some 2 KB of regions that claim 16384 by 16384 pixels each, with the data of 8 by 8.
Bytes ManyHugeRegions(Region::Kind kind, bool typical) {
  constexpr int kSide = 16384;
  const Picture small(8, 8);
  Halftone halftone{.width = 8, .height = 8, .step = {256, 0}};
  halftone.patterns = {Picture(1, 1), Picture(1, 1, true)};
  halftone.greys.assign(8, std::vector<int>(8, 0));

  Document document;
  document.BeginPage(1000, 1000);
  Numbers referred;
  if (kind == Region::kText)
    referred = {document.AddDictionary({.symbols = {{Picture(4, 4, true)}}})};
  if (kind == Region::kHalftone)
    referred = {document.Add(kPatternDictionary, PatternDictionary(halftone))};
  while (document.ToFile().size() < 2000) {
    Region region;
    switch (kind) {
      case Region::kGeneric:
        region = GenericRegion(small, {.typical = typical});
        break;
      case Region::kRefinement:
        region = RefinementRegion(small, small, {.typical = typical});
        break;
      case Region::kText:
        region = TextRegion({.width = 8, .height = 8}, {Picture(4, 4)});
        break;
      case Region::kHalftone:
        region = HalftoneRegion(halftone);
        break;
    }
    document.Draw(region, {}, kOr, referred);
    Bytes& data = document.segments.back().data;
    PutNumber(data, 0, kSide);
    PutNumber(data, 4, kSide);
    // The grid of the halftone region follows its flags.
    if (kind == Region::kHalftone) {
      PutNumber(data, 18, kSide);
      PutNumber(data, 22, kSide);
    }
  }
  return document.ToFile();
}

TEST(Jbig2LargePages, HugeRegionsWithoutDataAreRefusedQuickly) {
  const struct {
    Region::Kind kind;
    bool typical;
  } kCases[] = {{Region::kGeneric, false},   {Region::kGeneric, true}, {Region::kRefinement, false},
                {Region::kRefinement, true}, {Region::kText, false},   {Region::kHalftone, false}};
  for (const auto& [kind, typical] : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << kind << (typical ? ", typical rows" : ""));
    const Outcome outcome = Decode(ManyHugeRegions(kind, typical));
    EXPECT_EQ(outcome.result, kSyntaxError);
    EXPECT_THAT(outcome.messages, testing::HasSubstr("unreasonable amount of work"));
    // Some decoded 2,000 million pixels first, which took 4 to 13 seconds.
    EXPECT_LT(outcome.seconds, 2.0);
  }
}

}  // namespace
