/*
 * Checks how byte buffers grow, hand over their block and behave when memory fails, then how UTF-8
 * is decoded and encoded. Decoding runs both on whole strings and byte by byte, and the two must
 * agree even on malformed input. Encoding is checked through both of its output types.
 */
#include <gtest/gtest.h>

#include "core/utf8.h"
#include "tests/core/private_heap.h"

namespace {

TEST(BinaryBuffer, GrowsInSteps) {
  constexpr struct {
    int32_t filled, step, capacity;
  } kCases[] = {{100, 0, 128}, {1000, 0, 1250}, {100, 64, 128}, {100, 7, 112}};
  for (const auto& [filled, step, capacity] : kCases) {
    test::PrivateHeap heap;
    CKW_BinaryBuffer buffer(&heap);
    // Step 1 makes the capacity exactly the filled size; the next call changes the step and leaves
    // the capacity alone.
    ASSERT_TRUE(buffer.ReserveCapacity(filled, 1));
    ASSERT_TRUE(buffer.ReserveCapacity(0, step));
    ASSERT_TRUE(buffer.AppendBlock(nullptr, filled));
    EXPECT_EQ(buffer.GetCapacity(), filled);
    ASSERT_TRUE(buffer.ExpandBuffer(10));
    EXPECT_EQ(buffer.GetCapacity(), capacity);
  }
}

TEST(BinaryBuffer, AppendsItsOwnContentsAndHandsThemOver) {
  CKW_ByteTextBuffer buffer;
  buffer << "n=" << -42 << ' ' << 0.25;
  std::string expected = "n=-42 0.25";
  // Eight doublings turn 10 characters into 2560, so the buffer has to grow while its own text is
  // being appended.
  for (int i = 0; i < 8; ++i, expected += expected) buffer << buffer.GetByteString();
  EXPECT_EQ(buffer.GetByteString().View(), expected);

  uint8_t* const block = buffer.GetBuffer();
  EXPECT_EQ(buffer.DetachBuffer(), block);
  // After detaching, the caller owns the block, and the buffer starts again from empty.
  KW_Free(block);
  EXPECT_EQ((buffer << "x").GetByteString().View(), "x");
}

TEST(BinaryBuffer, AppendsNothingWhenItCannotGrow) {
  CKW_ByteTextBuffer buffer;
  buffer << "kept";
  EXPECT_FALSE(buffer.HasFailed());
  test::AllocationProbe probe;
  probe.FailAt(0);
  // The first size needs memory that is refused; the other two are impossible sizes.
  for (const int32_t size : {1000, -1, kMaxSize}) EXPECT_FALSE(buffer.AppendBlock(nullptr, size));
  EXPECT_EQ(buffer.GetByteString().View(), "kept");
  EXPECT_TRUE(buffer.HasFailed());
}

TEST(Utf8, DecodesWholeOrByteByByteAndDropsBrokenSequences) {
  // An interrupted sequence is dropped and the interrupting byte is decoded, but 0xFF and 0xFE are
  // skipped without ending a sequence. Overlong forms are accepted: C1 81 is (1 << 6) | 1 = 0x41,
  // an A. F4 90 80 80 is 0x110000, past the last code point, and gives nothing, while a lone low
  // surrogate passes through.
  const std::pair<const char*, const KW_WChar*> kCases[] = {
      {"Aé€😀\U0010FFFF", KW_TEXT("Aé€😀\U0010FFFF")},
      {"\xC3X\xA9", KW_TEXT("X")},
      {"\xE2\x82\xC3\xA9", KW_TEXT("é")},
      {"\xC3\xFF\xA9\xFE", KW_TEXT("é")},
      {"\xC1\x81\xF8\x80\x80\x81\x82\xFC\x80\x80\x80\x81\x83", KW_TEXT("ABC")},
      {"\xF4\x90\x80\x80\xFD\xBF\xBF\xBF\xBF\xBF", KW_TEXT("")},
      {"\xED\xB8\x80", KW_TEXT("\xDE00")},
  };
  for (const auto& [bytes, text] : kCases) {
    EXPECT_TRUE(CKW_ByteString(bytes).DecodeUtf8() == text) << bytes;
    CKW_Utf8Decoder decoder;
    // Starts a three-byte sequence and abandons it, so leftovers from before Clear would spoil the
    // result.
    decoder.Input(0xE2);
    decoder.Clear();
    for (const uint8_t byte : CKW_ByteStringView(bytes).Bytes()) decoder.Input(byte);
    EXPECT_TRUE(decoder.GetResult() == text) << bytes;
  }
}

TEST(Utf8, EncodesAndDropsUnpairedHighSurrogates) {
  // A high surrogate without its partner vanishes, while a low one alone is still written as three
  // bytes.
  const std::pair<const KW_WChar*, const char*> kCases[] = {
      {KW_TEXT("\x7F\u0080\u07FF\u0800\uFFFF😀\U0010FFFF"),
       "\x7F\u0080\u07FF\u0800\uFFFF😀\U0010FFFF"},
      {KW_TEXT("\xD83DX\xDE00"), "X\xED\xB8\x80"},
      {KW_TEXT("\xD800\xD83D\xDE00\xD83D"), "😀"},
  };
  for (const auto& [text, bytes] : kCases) {
    EXPECT_EQ(CKW_WideString(text).EncodeUtf8().View(), bytes);
    test::PrivateHeap heap;
    CKW_AllocatorString output;
    EXPECT_TRUE(KW_EncodeUtf8ToAllocatorString(text, -1, output, &heap));
    EXPECT_EQ(output.AsBytes().View(), bytes);
    // The string was allocated from this heap and has to go back to it before the heap ends.
    output.Release(&heap);
  }
}

TEST(Utf8, GivesAllOfTheTextOrNone) {
  const KW_StdWString text(300, KW_TEXT('€'));
  test::ForEachAllocationFailure([&](const test::AllocationProbe& probe) {
    const CKW_WideString back = KW_EncodeUtf8(text).DecodeUtf8();
    // A failure in either direction must give an empty string, not a shortened one.
    EXPECT_EQ(back.GetLength(), probe.HasFailed() ? 0 : 300);
  });
}

}  // namespace
