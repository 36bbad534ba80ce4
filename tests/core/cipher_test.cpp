/*
 * Checks RC4 and AES in CBC mode against published vectors, and the table and instruction versions
 * of AES against each other. Inputs are often split over several calls, because both ciphers carry
 * state from one call to the next: RC4 its key stream position, AES the chaining block. Contexts
 * are set up with a key and a starting vector and then copied or rebuilt, since each run changes
 * its context.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string_view>
#include <vector>

#include "core/crypto/aes.h"
#include "core/crypto/aes_cbc.h"
#include "core/crypto/rc4.h"

namespace {

// Reads exactly 16 bytes, so the caller must supply at least that many.
std::string Hex(const uint8_t* bytes) {
  std::string text;
  for (int i = 0; i < 16; ++i) {
    for (const int digit : {bytes[i] / 16, bytes[i] % 16}) text += "0123456789abcdef"[digit];
  }
  return text;
}

std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  // Takes digits in pairs; a last odd digit would be ignored.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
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
    // Encrypting zeros leaves the key stream itself. The size is 4096 + 16, just enough for the
    // second sample.
    std::vector<uint8_t> data(4112);
    KW_Rc4State state;
    Rc4Setup(state, key.data(), key.size());
    // The uneven split of 7 and 4105 bytes shows that the state continues in the middle of a
    // stream.
    Rc4Crypt(state, data.data(), 7);
    Rc4Crypt(state, data.data() + 7, data.size() - 7);
    EXPECT_EQ(Hex(&data[0]), at_0);
    EXPECT_EQ(Hex(&data[4096]), at_4096);

    // Builds its own state from the key, so it applies the same stream from the start and turns
    // the data back into zeros.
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
  // Encryption runs first and leaves its output in data, which the second pass decrypts in place.
  for (const auto crypt : {AesEncryptCbc, AesDecryptCbc}) {
    // Both directions must start from the original vector, not from the chain that the last run
    // left.
    context = fresh;
    // 17 bytes are rounded up to two blocks, 0 bytes do nothing, and 1 byte counts as one block.
    // Together that is 48 bytes, which must match the single call above.
    crypt(context, &data[0], &data[0], 17);
    crypt(context, &data[32], &data[32], 0);
    crypt(context, &data[32], &data[32], 1);
    EXPECT_EQ(data, crypt == AesEncryptCbc ? whole : plain);
  }
}

using CbcFunction = void (*)(KW_AesContext&, uint8_t*, const uint8_t*, size_t);

struct CbcPath {
  const char* name;
  CbcFunction encrypt;
  CbcFunction decrypt;
};

constexpr CbcPath kTables = {"tables", aes_cbc::EncryptWithTables, aes_cbc::DecryptWithTables};
constexpr CbcPath kInstructions = {"AES instructions", aes_cbc::EncryptWithAesInstructions,
                                   aes_cbc::DecryptWithAesInstructions};

std::vector<CbcPath> PathsOfThisProcessor() {
  // The instruction versions may run only where the processor has them, so callers get their paths
  // from here or check first.
  if (!aes_cbc::HasAesInstructions()) return {kTables};
  return {kTables, kInstructions};
}

KW_AesContext ContextFor(const std::vector<uint8_t>& key, const std::vector<uint8_t>& vector) {
  KW_AesContext context;
  AesSetKey(context, kAesBlockSize, key.data(), key.size());
  AesSetIV(context, vector.data());
  return context;
}

// NIST SP 800-38A, appendix F.2: four blocks under each key length.
TEST(Aes, EachPathGivesTheCbcExamplesOfNist) {
  constexpr struct {
    const char* key;
    const char* cipher;
  } kCases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
       "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  const std::vector<uint8_t> plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::vector<uint8_t> vector = Counting(16, 0);
  for (const CbcPath& path : PathsOfThisProcessor()) {
    for (const auto& [key, cipher] : kCases) {
      SCOPED_TRACE(std::string(path.name) + ", key " + key);
      KW_AesContext context = ContextFor(FromHex(key), vector);
      std::vector<uint8_t> data(plain.size());
      // The second call has to chain from the last cipher block of the first. Encryption writes to
      // a separate buffer, whereas decryption below works in place.
      path.encrypt(context, data.data(), plain.data(), 16);
      path.encrypt(context, &data[16], &plain[16], 48);
      EXPECT_EQ(data, FromHex(cipher));

      context = ContextFor(FromHex(key), vector);
      // In place, each cipher block is overwritten by its plain text although the next block still
      // needs it for chaining. The split also differs from the one used above.
      path.decrypt(context, data.data(), data.data(), 48);
      path.decrypt(context, &data[48], &data[48], 16);
      EXPECT_EQ(data, plain);
    }
  }
}

// Decryption on the instructions takes several blocks at once, so the lengths straddle that.
TEST(Aes, BothPathsGiveTheSameBytesAndChain) {
  if (!aes_cbc::HasAesInstructions()) GTEST_SKIP() << "the processor has no AES instructions";
  // The fixed seed repeats the same trials on each run, so a failure can be reproduced.
  std::mt19937 random(23);
  const auto bytes = [&](size_t count) {
    std::vector<uint8_t> result(count);
    for (uint8_t& byte : result) byte = static_cast<uint8_t>(random());
    return result;
  };
  for (const size_t key_length : {16, 24, 32}) {
    for (int trial = 0; trial < 30; ++trial) {
      const KW_AesContext fresh = ContextFor(bytes(key_length), bytes(16));
      // Lengths run from 1 to 640 bytes and need not be whole blocks.
      const size_t length = random() % (40 * kAesBlockSize) + 1;
      // The split falls on a block boundary, because a partial first call would be rounded up and
      // overlap the second. For 100 bytes it is one of 0, 16 and so on up to 96.
      const size_t split = random() % (length / kAesBlockSize + 1) * kAesBlockSize;
      // Whole blocks are read and written, so 100 bytes need a buffer of 112.
      const std::vector<uint8_t> input =
          bytes((length + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize);
      for (const bool encrypt : {true, false}) {
        SCOPED_TRACE(testing::Message() << key_length << "-byte key, " << length << " bytes, "
                                        << (encrypt ? "encrypting" : "decrypting"));
        std::vector<std::vector<uint8_t>> outputs;
        std::vector<KW_AesContext> contexts;
        for (const CbcPath& path : {kTables, kInstructions}) {
          // Both references are used only within this pass; the next emplace_back may move the
          // elements.
          KW_AesContext& context = contexts.emplace_back(fresh);
          std::vector<uint8_t>& output = outputs.emplace_back(input);
          const CbcFunction crypt = encrypt ? path.encrypt : path.decrypt;
          // The first part runs in place and the second from a separate input, so both ways of
          // calling are compared.
          crypt(context, output.data(), output.data(), split);
          crypt(context, output.data() + split, input.data() + split, length - split);
        }
        EXPECT_EQ(outputs[0], outputs[1]);
        // Equal output is not enough: a later call would start from this chain, so it must agree
        // as well.
        EXPECT_EQ(contexts[0].chain, contexts[1].chain);
      }
    }
  }
}

}  // namespace
