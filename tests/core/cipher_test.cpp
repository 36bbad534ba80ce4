#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/crypto/aes.h"
#include "core/crypto/rc4.h"

namespace {

std::string Hex(const uint8_t* bytes) {
  std::string text;
  for (int i = 0; i < 16; ++i) {
    for (const int digit : {bytes[i] / 16, bytes[i] % 16}) text += "0123456789abcdef"[digit];
  }
  return text;
}

std::vector<uint8_t> Counting(size_t size, uint8_t first) {
  std::vector<uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

TEST(Rc4, GivesTheKeyStreamsOfRfc6229) {
  constexpr struct {
    size_t key_length;
    const char* at_0;
    const char* at_4096;
  } kCases[] = {
      {5, "b2396305f03dc027ccc3524a0a1118a8", "ff25b58995996707e51fbdf08b34d875"},
      {16, "9ac7cc9a609d1ef7b2932899cde41b97", "a36a4c301ae8ac13610ccbc12256cacc"},
      {32, "eaa6bd25880bf93d3f5d1e4ca2611d91", "f3e4c0a2e02d1d01f7f0a74618af2b48"},
  };
  for (const auto& [key_length, at_0, at_4096] : kCases) {
    const std::vector<uint8_t> key = Counting(key_length, 1);
    std::vector<uint8_t> data(4112);
    KW_Rc4State state;
    Rc4Setup(state, key.data(), key.size());
    Rc4Crypt(state, data.data(), 7);
    Rc4Crypt(state, data.data() + 7, data.size() - 7);
    EXPECT_EQ(Hex(&data[0]), at_0);
    EXPECT_EQ(Hex(&data[4096]), at_4096);

    Rc4CryptBuffer(data.data(), data.size(), key.data(), key.size());
    EXPECT_EQ(data, std::vector<uint8_t>(4112));
  }
}

TEST(Aes, RoundsLengthsUpAndContinuesItsChain) {
  const std::vector<uint8_t> key = Counting(16, 0);
  const std::vector<uint8_t> plain = Counting(48, 100);
  KW_AesContext fresh;
  AesSetKey(fresh, kAesBlockSize, key.data(), key.size());
  AesSetIV(fresh, Counting(16, 50).data());

  KW_AesContext context = fresh;
  std::vector<uint8_t> whole(48);
  AesEncryptCbc(context, whole.data(), plain.data(), 48);

  std::vector<uint8_t> data = plain;
  for (const auto crypt : {AesEncryptCbc, AesDecryptCbc}) {
    context = fresh;
    crypt(context, &data[0], &data[0], 17);
    crypt(context, &data[32], &data[32], 0);
    crypt(context, &data[32], &data[32], 1);
    EXPECT_EQ(data, crypt == AesEncryptCbc ? whole : plain);
  }
}

}  // namespace
