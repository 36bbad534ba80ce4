/*
 * Converts between UTF-8 and UTF-16 as the text arrives, keeping an unfinished character from one
 * call to the next. The decoder collects bits until the lead byte's count of continuation bytes is
 * used up, then stores one or two units. The encoder holds back a high surrogate until the next
 * unit shows whether the two form a pair. The free functions run one converter over a whole text.
 */
#include "core/utf8.h"

#include <bit>

namespace {

constexpr uint32_t kFirstNonAscii = 0x80;
constexpr uint32_t kFirstOfThreeBytes = 0x800;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLastCodePoint = 0x10FFFF;

constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr uint32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr uint32_t kContinuation = 0x80;
constexpr int kContinuationBits = 6;
constexpr uint32_t kContinuationMask = (1 << kContinuationBits) - 1;
constexpr int kLongestSequence = 6;

KW_WChar* StoreUtf16(uint32_t code_point, KW_WChar* output) {
  if (code_point < kFirstSupplementary) {
    *output++ = static_cast<KW_WChar>(code_point);
  } else if (code_point <= kLastCodePoint) {
    // U+1F600 has the offset 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten
    // bits 0x200 give 0xDE00.
    const uint32_t offset = code_point - kFirstSupplementary;
    *output++ = static_cast<KW_WChar>(kHighSurrogate + (offset >> kSurrogateBits));
    *output++ = static_cast<KW_WChar>(kLowSurrogate + (offset & kSurrogateMask));
  }
  return output;
}

void AppendUtf8(uint32_t code_point, CKW_BinaryBuffer& output) {
  if (code_point < kFirstNonAscii) {
    output.AppendByte(static_cast<uint8_t>(code_point));
    return;
  }
  const int length = code_point < kFirstOfThreeBytes ? 2 : code_point < kFirstSupplementary ? 3 : 4;
  uint8_t bytes[4];
  // Runs from the last byte back, since the lowest six bits belong there; what is left is the lead
  // byte's share. U+20AC gives 0xAC, then 0x82, and leaves 2 for the lead byte 0xE2.
  for (int i = length - 1; i > 0; --i, code_point >>= kContinuationBits) {
    bytes[i] = static_cast<uint8_t>(kContinuation | (code_point & kContinuationMask));
  }
  // The lead byte starts with as many ones as the sequence has bytes.
  bytes[0] = static_cast<uint8_t>(0xFF00 >> length | code_point);
  output.AppendBlock(bytes, length);
}

}  // namespace

inline KW_WChar* CKW_Utf8Decoder::Decode(uint8_t byte, KW_WChar* output) {
  if (byte < kFirstNonAscii) {
    pending_ = 0;
    *output = byte;
    return output + 1;
  }
  const int leading_ones = std::countl_one(byte);
  // A continuation byte that nothing waits for is ignored, and a lead byte in the middle of a
  // sequence drops the unfinished one. 0xFE and 0xFF fit neither branch and leave the state as it
  // is.
  if (leading_ones == 1 && pending_ > 0) {
    code_point_ = code_point_ << kContinuationBits | (byte & kContinuationMask);
    if (--pending_ == 0) return StoreUtf16(code_point_, output);
  } else if (leading_ones > 1 && leading_ones <= kLongestSequence) {
    pending_ = leading_ones - 1;
    // Masks off the length marker: 0xE2 has three leading ones, so the mask is 0x0F and 2 remains.
    code_point_ = byte & (0x7F >> leading_ones);
  }
  return output;
}

void CKW_Utf8Decoder::Input(uint8_t byte) { Input({&byte, 1}); }

void CKW_Utf8Decoder::Input(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  // A unit per byte, and one more when the first byte completes a surrogate pair.
  const int32_t room = CheckedProduct<int32_t>(bytes.size() + 1, sizeof(KW_WChar)).value_or(-1);
  // An offset rather than a pointer, because growing may move the buffer.
  const int32_t old_size = output_.GetSize();
  if (!output_.AppendBlock(nullptr, room)) return;
  auto* output = reinterpret_cast<KW_WChar*>(output_.GetBuffer() + old_size);
  for (const uint8_t byte : bytes) output = Decode(byte, output);
  // Gives back the unused room: three bytes reserve 8, and if they form U+20AC only 2 stay.
  output_.Truncate(static_cast<int32_t>(reinterpret_cast<uint8_t*>(output) - output_.GetBuffer()));
}

void CKW_Utf8Decoder::AppendCodePoint(uint32_t code_point) {
  KW_WChar units[2];
  output_ << CKW_WideStringView(units, static_cast<int32_t>(StoreUtf16(code_point, units) - units));
}

void CKW_Utf8Encoder::Input(KW_WChar unit) {
  // Clearing the held unit first is what drops a high surrogate when anything but a low one
  // follows.
  const uint32_t high = std::exchange(high_surrogate_, 0);
  const uint32_t kind = unit & ~kSurrogateMask;
  if (kind == kHighSurrogate) {
    high_surrogate_ = unit;
  } else if (kind == kLowSurrogate && high != 0) {
    // 0xD83D and 0xDE00 join to the offset 0xF600, hence U+1F600.
    const uint32_t offset = (high & kSurrogateMask) << kSurrogateBits | (unit & kSurrogateMask);
    AppendUtf8(kFirstSupplementary + offset, output_);
  } else {
    AppendUtf8(unit, output_);
  }
}

void CKW_Utf8Encoder::Input(CKW_WideStringView text) {
  for (const KW_WChar unit : text) Input(unit);
}

void CKW_Utf8Encoder::AppendEncoded(CKW_ByteStringView bytes) {
  // Otherwise a low surrogate after these bytes would pair with a high one from before them.
  high_surrogate_ = 0;
  output_ << bytes;
}

bool CKW_Utf8Encoder::CopyTo(CKW_AllocatorString& target) const {
  if (!HasFailed()) return output_.CopyTo(target);
  target.Release(output_.GetAllocator());
  return false;
}

CKW_ByteString KW_EncodeUtf8(const KW_WChar* text, int32_t length) {
  return KW_EncodeUtf8({text, length});
}

CKW_ByteString KW_EncodeUtf8(CKW_WideStringView text) {
  CKW_Utf8Encoder encoder;
  encoder.Input(text);
  return encoder.HasFailed() ? CKW_ByteStringView() : encoder.GetResult();
}

bool KW_EncodeUtf8ToAllocatorString(const KW_WChar* text, int32_t length,
                                    CKW_AllocatorString& output, IKW_Allocator* allocator) {
  CKW_Utf8Encoder encoder(allocator);
  encoder.Input({text, length});
  return encoder.CopyTo(output);
}

CKW_WideString KW_DecodeUtf8(CKW_ByteStringView bytes) {
  CKW_Utf8Decoder decoder;
  decoder.Input(bytes.Bytes());
  return decoder.GetResult();
}
