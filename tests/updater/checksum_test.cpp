#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "updater/package_reader.h"

namespace {

// The definition: the polynomial is divided into the message one bit at a time.
uint32_t BitByBit(std::span<const uint8_t> bytes) {
  uint32_t crc = 0;
  for (const uint8_t byte : bytes) {
    crc ^= uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc << 1) ^ (crc >> 31 ? updater::kVzipMagic : 0);
  }
  return crc;
}

TEST(VzipChecksum, FollowsTheDefinitionAtEveryLengthAndSplit) {
  std::mt19937 random(5);
  std::vector<uint8_t> bytes(41);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  const std::span<const uint8_t> all = bytes;
  for (size_t length = 0; length <= bytes.size(); ++length) {
    const uint32_t expected = BitByBit(all.first(length));
    for (size_t split = 0; split <= length; ++split) {
      const uint32_t start = updater::VzipChecksum(all.first(split), updater::kVzipMagic);
      EXPECT_EQ(
          updater::VzipChecksum(all.subspan(split, length - split), updater::kVzipMagic, start),
          expected)
          << length << " bytes split at " << split;
    }
  }
}

}  // namespace
