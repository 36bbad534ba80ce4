// The decoding procedures on their own, where whole documents do not reach.
#include <gtest/gtest.h>

#include "codec/jbig2/generic_region.h"
#include "codec/jbig2/halftone_region.h"
#include "codec/jbig2/int_decoder.h"
#include "codec/jbig2/refinement_region.h"
#include "codec/jbig2/standard_tables.h"
#include "testbed/jbig2_encoder/regions.h"
#include "tests/jbig2/decoding.h"

namespace {

using namespace codec::jbig2;
using namespace jbig2_encoder;
using test::ToImage;
using test::ToPicture;

class Jbig2Procedures : public testing::Test {
 protected:
  // Fresh contexts, and a decoder at the start of `data`.
  KW_Jbig2ArithDecoder& Start(Bytes data) {
    // The fixture keeps the bytes while decoder_ reads them. A new call replaces them and the
    // contexts, so the decoder from an earlier call must be done with.
    data_ = std::move(data);
    // One entry for each value of a 16-bit context, the largest that the templates form.
    contexts_.assign(1 << 16, {});
    decoder_.Init(KW_Jbig2BitStream(data_));
    return decoder_;
  }

  CPDF_Jbig2Interface heap_;
  // Takes heap_, which therefore has to be declared above it.
  Environment environment_{heap_, 0};
  std::vector<KW_Jbig2ArithContext> contexts_;

 private:
  Bytes data_;
  KW_Jbig2ArithDecoder decoder_;
};

TEST_F(Jbig2Procedures, FastAndGeneralGenericRowsAgreeOnAnyData) {
  for (uint8_t number = 0; number < 4; ++number) {
    // The widths lie around the 32-bit word: less than one, exactly one, one pixel more, and
    // several with a remainder.
    for (const int width : {1, 31, 32, 33, 200}) {
      // A mask that skips nothing forces the general path. The data runs out halfway.
      const KW_Jbig2Image nothing = ToImage(heap_, Picture(width, 120));
      MqEncoder encoder;
      Contexts contexts;
      // Codes 60 rows while the decoder below is asked for 120, so the rest is decoded from the
      // bits that are made up after the data.
      PutGeneric(encoder, contexts, Picture::Shapes(width, 60, 1), {.template_number = number});
      const Bytes data = encoder.Finish();
      const auto decode = [&](const KW_Jbig2Image* skip) {
        KW_Jbig2ArithDecoder& decoder = Start(data);
        KW_Jbig2GenericRegionDecoder region(
            environment_, {width, 120, GenericTemplate::Nominal(number), false, skip});
        return ToPicture(region.DecodeWithArithmetic(decoder, contexts_).value());
      };
      // Compares all 120 rows, of which the lower half has no right answer except that both paths
      // must give the same. The next check holds the upper half to the picture that was coded.
      EXPECT_EQ(decode(nullptr), decode(&nothing)) << +number << " " << width;
      EXPECT_EQ(decode(nullptr).Cut(0, 0, width, 60), Picture::Shapes(width, 60, 1));
    }
  }
}

TEST_F(Jbig2Procedures, RefinementKeepsAnyOffsetOfItsReference) {
  const Picture reference = Picture::Shapes(70, 12, 1);
  const Picture picture = reference.Speckled(2);
  const KW_Jbig2Image reference_image = ToImage(heap_, reference);
  for (uint8_t number = 0; number < 2; ++number) {
    // The reference is 70 by 12, so 12 rows or 70 columns move it just out of sight, and 1 << 30
    // far out. At 64 six columns remain, and -33 shifts by a word and one pixel.
    for (const Point offset :
         {Point{0, 12}, {0, -12}, {0, 1 << 30}, {-33, 1}, {64, -1}, {-70, 0}}) {
      MqEncoder encoder;
      Contexts contexts;
      PutRefinement(encoder, contexts, picture, reference, offset, {number, true});
      KW_Jbig2ArithDecoder& decoder = Start(encoder.Finish());
      const KW_Jbig2RefinementDecoder refinement{environment_,    70,       12,       {number},
                                                 reference_image, offset.x, offset.y, true};
      EXPECT_EQ(ToPicture(refinement.Decode(decoder, contexts_).value()), picture)
          << offset.x << " " << offset.y;
    }
  }
}

TEST_F(Jbig2Procedures, GreyValuesBeyondTheDictionaryDrawItsLastPattern) {
  const Halftone halftone{.width = 8,
                          .height = 2,
                          .patterns = {{2, 2}, {2, 2}, {2, 2, true}},
                          .greys = {{0, 3, 1, 2}},
                          .step = {512, 0}};
  const Region coded = HalftoneRegion(halftone);
  constexpr int kHeaderSize = 21;
  // Skips the header that the encoder wrote, as its values go to the decoder as arguments.
  KW_Jbig2ArithDecoder& decoder = Start(Bytes(coded.data.begin() + kHeaderSize, coded.data.end()));
  std::vector<KW_Jbig2Image> patterns;
  for (const Picture& pattern : halftone.patterns) patterns.push_back(ToImage(heap_, pattern));
  const KW_Jbig2HalftoneDecoder region{environment_, 8, 2, patterns, {4, 1, 0, 0, 512, 0}};
  // The greys 0, 3, 1, 2 draw white, black, white, black, two pixels each: 00110011, or 0x33, in
  // both rows.
  EXPECT_EQ(ToPicture(region.DecodeWithArithmetic(decoder, contexts_).value()).Pack(),
            (Bytes{0x33, 0x33}));
}

TEST_F(Jbig2Procedures, IntegersSurviveTheEdgesOfEveryRange) {
  std::vector<Number> numbers = {std::nullopt, 0};
  // The coding has ranges of 4, 16, 64, 256 and 4096 values, so a new one begins at 4, 20, 84, 340
  // and 4436. Edge - 1 is the last value of a range and edge the first of the next, here with both
  // signs.
  for (const int edge : {4, 20, 84, 340, 4436, INT32_MAX}) {
    for (const int number : {edge - 1, edge, 1 - edge, -edge}) numbers.push_back(number);
  }
  MqEncoder encoder;
  Contexts contexts;
  for (const Number number : numbers) encoder.PutNumber(contexts, number);
  KW_Jbig2ArithDecoder& decoder = Start(encoder.Finish());
  KW_Jbig2IntDecoder integers;
  // Has to follow the order of the encoding, as the contexts adapt with each number.
  for (const Number number : numbers) EXPECT_EQ(integers.Decode(decoder), number);
}

TEST_F(Jbig2Procedures, HuffmanCodesAreThoseOfTheStandard) {
  // Table 3 in turn: 0xFF opens the lower range, -257 - 5 = -262; 0xFE opens the range from -256,
  // -256 + 3 = -253; the six bits of 0x3E are the out-of-band code.
  const Bytes data =
      BitWriter().Put(0xFF, 8).Put(5, 32).Put(0xFE, 8).Put(3, 8).Put(0x3E, 6).Put(3, 2).bytes();
  KW_Jbig2BitStream stream(data);
  KW_Jbig2HuffmanDecoder decoder(stream);
  StandardTableCache tables(heap_);
  const KW_Jbig2HuffmanTable& table = *tables.Get(StandardTable::kB3);
  int32_t value = 0;
  for (const int32_t expected : {-262, -253}) {
    EXPECT_EQ(decoder.Decode(table, value), Token::kNumber);
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(decoder.Decode(table, value), Token::kOutOfBand);
  // The two 1 bits that remain begin several longer codes but complete none, and the failed
  // attempt must not consume them.
  EXPECT_EQ(decoder.Decode(table, value), Token::kInvalid);
  // Two bits are left, which a longer read makes do with.
  EXPECT_EQ(stream.ReadBits(4), 3u);
  EXPECT_EQ(stream.ReadBit(), std::nullopt);
}

TEST_F(Jbig2Procedures, UserTablesTakeLengthsUpTo32) {
  const auto is_valid = [&](int prefix_length, int range_length, size_t missing_bytes = 0) {
    BitWriter out;
    // The range covers the whole of int32_t, so a single line with a range length of 32 fills it.
    out.Put(0x7E, 8).Put(INT32_MIN, 32).Put(INT32_MAX, 32);
    // The lengths are written in 8 bits, so that 33 can be expressed at all. The 16 zero bits are
    // the prefix lengths of the lower and upper ranges, which get no code.
    out.Put(prefix_length, 8).Put(range_length, 8).Put(0, 16);
    KW_Jbig2BitStream stream(std::span(out.bytes()).first(out.bytes().size() - missing_bytes));
    return KW_Jbig2HuffmanTable::FromSegment(heap_, stream).has_value();
  };
  EXPECT_TRUE(is_valid(32, 32));
  EXPECT_FALSE(is_valid(33, 32));
  EXPECT_FALSE(is_valid(32, 33));
  EXPECT_FALSE(is_valid(32, 32, 1));
}

}  // namespace
