/*
 * Pins down the edge values of the size arithmetic and of the byte reader, where a plain
 * calculation would overflow, wrap or read past the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/byte_reader.h"
#include "core/checked_math.h"

namespace {

TEST(CheckedMath, RefusesWhatIsNegativeOrTooLargeOnEveryWordSize) {
  EXPECT_EQ(CheckedProduct(46340, 46340u), 2147395600u);
  // A zero factor gives 0 although the first two factors alone would be too large.
  EXPECT_EQ(CheckedProduct(kMaxSize, kMaxSize, 0), 0u);
  EXPECT_EQ(CheckedProduct(0x10000, 0x8000), std::nullopt);
  // The product is 2^64, which would wrap to 0 in 64 bits. The case below would give a harmless 1,
  // yet negative factors are refused as such.
  EXPECT_EQ(CheckedProduct(1 << 16, 1 << 16, 1 << 16, 1 << 16), std::nullopt);
  EXPECT_EQ(CheckedProduct(-1, -1), std::nullopt);
  EXPECT_EQ(CheckedSum<int32_t>(kMaxSize - 1, 1), kMaxSize);
  EXPECT_EQ(CheckedSum(kMaxSize, kMaxSize, 2), std::nullopt);
  EXPECT_EQ(CheckedSum(5, -1), std::nullopt);

  EXPECT_TRUE(RangeFits(10, 0, 10));
  EXPECT_FALSE(RangeFits(1, kMaxSize, 10));
  EXPECT_FALSE(RangeFits(-1, 1, size_t{10}));
  // 2 + SIZE_MAX wraps to 1, so adding first and comparing later would accept this range.
  EXPECT_FALSE(RangeFits(size_t{2}, SIZE_MAX, size_t{10}));

  // Rounding up would pass the limit, so the result stops at kMaxSize and is not a multiple of
  // 4096.
  EXPECT_EQ(RoundUpSize(kMaxSize - 1, 4096), kMaxSize);
  EXPECT_EQ(SaturatingCast<uint8_t>(-3), 0);
  EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), INT32_MAX);
  EXPECT_EQ(SaturatingCast<int32_t>(NAN), 0);
}

TEST(ByteReader, ReadsBothByteOrdersAndStaysPutWhenDataRunsOut) {
  constexpr uint8_t kBytes[] = {0x81, 2, 3, 4, 0xFE, 0xFF, 7, 8, 9};
  ByteReader reader(kBytes);
  EXPECT_EQ(reader.ReadBigEndian<uint32_t>(), 0x81020304u);
  EXPECT_EQ(reader.ReadLittleEndian<int16_t>(), -2);

  uint8_t byte = 0;
  uint16_t word = 0;
  // Three bytes are left. The first field would fit, but the pair needs 4, so neither may be
  // consumed; the read of 7, 8 and 9 below depends on it.
  EXPECT_FALSE(reader.ReadBigEndianFields(word, word));
  EXPECT_FALSE(reader.ReadLittleEndian<uint32_t>());
  EXPECT_FALSE(reader.Skip(SIZE_MAX));
  EXPECT_FALSE(reader.Seek(10));
  ASSERT_TRUE(reader.ReadLittleEndianFields(byte, word));
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(word, 0x0908);
  EXPECT_FALSE(reader.PeekByte());
}

}  // namespace
