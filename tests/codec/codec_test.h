// What the codec tests have in common.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "codec/dib_attribute.h"
#include "codec/module_manager.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "tests/support/places.h"

namespace test {

using Bytes = std::vector<uint8_t>;

// Gives each test its own set of modules. As a base member, modules_ is built before the fields of
// a derived fixture, which can therefore bind references to a module.
class CodecTest : public testing::Test {
 protected:
  const std::unique_ptr<CCodec_ModuleManager> modules_ = CCodec_ModuleManager::Create();
};

template <class Range>
Bytes ToBytes(const Range& range) {
  return Bytes(range.begin(), range.end());
}

inline Bytes Text(std::string_view text) { return ToBytes(text); }

inline Bytes Join(std::initializer_list<Bytes> pieces) {
  Bytes joined;
  for (const Bytes& piece : pieces) {
    for (const uint8_t byte : piece) joined.push_back(byte);
  }
  return joined;
}

// Lowest byte first; what doesn't fit is cut off. Little(0x1234, 2) gives 0x34, 0x12, and a
// negative int32_t turns into its two's complement: -2 in four bytes is 0xFE, 0xFF, 0xFF, 0xFF.
inline Bytes Little(uint64_t value, size_t size) {
  Bytes bytes;
  for (; bytes.size() < size; value >>= 8) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

// Reverses Little, so Big(0x1234, 2) gives 0x12, 0x34.
inline Bytes Big(uint64_t value, size_t size) {
  const Bytes little = Little(value, size);
  return {little.rbegin(), little.rend()};
}

// Packs the digits of a text, most significant first. Spaces are for the reader.
inline Bytes Bits(std::string_view digits) {
  Bytes bytes;
  size_t count = 0;
  for (const char digit : digits) {
    if (digit == ' ') continue;
    if (count % 8 == 0) bytes.push_back(0);
    // The first digit lands in bit 7, and a last byte that isn't filled keeps zeros below: "101"
    // gives 0xA0.
    bytes.back() |= (digit - '0') << (7 - count++ % 8);
  }
  return bytes;
}

inline Bytes Noise(size_t size) {
  // The default seed makes the bytes the same on each run, so a failure can be repeated.
  std::minstd_rand random;
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 8);
  return bytes;
}

// The files that make_samples.py has made. Its picture is 37 by 22 pixels.
inline std::filesystem::path SampleFolder() {
  return BinFolder().parent_path() / "generated" / "codec_samples";
}
inline Bytes Sample(const std::filesystem::path& name) {
  return ToBytes(ReadBytes(SampleFolder() / name));
}
inline constexpr int32_t kSampleWidth = 37;
inline constexpr int32_t kSampleHeight = 22;

inline std::unique_ptr<CKW_DIBitmap> NoiseBitmap(int32_t width, int32_t height,
                                                 KW_BitmapFormatCode format) {
  auto bitmap = CKW_DIBitmap::New(width, height, format);
  // The noise covers whole rows of GetPitch() bytes, padding included.
  std::ranges::copy(Noise(bitmap->GetPitch() * height), bitmap->GetPixelBuffer());
  return bitmap;
}

// With its padding; empty when the decoder gives none.
inline Bytes RowOf(ICodec_ScanlineDecoder& decoder, int32_t line) {
  const uint8_t* row = decoder.GetRowData(line);
  return row ? Bytes(row, row + decoder.GetPitch()) : Bytes();
}

inline std::string TimeOf(const CKW_DIBAttribute& attribute) {
  // The string ends at the first zero byte of the time text.
  return attribute.GetTimeText().data();
}

}  // namespace test
