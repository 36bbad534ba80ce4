// CBC on the processor's AES instructions. Only the functions marked with the target attribute use
// them, so the rest of the program asks nothing beyond the build's baseline of the processor.
#include <cpuid.h>
#include <immintrin.h>

#include <array>

#include "core/byte_order.h"
#include "core/crypto/aes_cbc.h"

namespace {

constexpr int kWordSize = 4;
constexpr int kBlockWords = kAesBlockSize / kWordSize;

// Decryption deciphers this many blocks side by side, which keeps the pipelined unit busy;
// encryption has to wait for each block before it can start the next.
constexpr size_t kLanes = 8;

// The instructions take the round keys and the state as bytes in order, where the context holds
// big-endian words.
template <size_t kWords>
std::array<uint8_t, kWords * kWordSize> AsBytes(const uint32_t* words) {
  std::array<uint8_t, kWords * kWordSize> bytes;
  for (size_t i = 0; i < kWords; ++i) StoreBigEndian(&bytes[i * kWordSize], words[i]);
  return bytes;
}

[[gnu::target("aes")]] __m128i Load(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

[[gnu::target("aes")]] void Store(uint8_t* bytes, __m128i block) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), block);
}

template <int kRounds>
struct RoundKeys {
  [[gnu::target("aes")]] explicit RoundKeys(const KW_AesContext::Schedule& schedule) {
    for (int round = 0; round <= kRounds; ++round) {
      key[round] = Load(AsBytes<kBlockWords>(&schedule[round * kBlockWords]).data());
    }
  }

  __m128i key[kRounds + 1];
};

[[gnu::target("aes")]] __m128i LoadChain(const KW_AesContext& context) {
  return Load(AsBytes<kBlockWords>(context.chain.data()).data());
}

[[gnu::target("aes")]] void StoreChain(KW_AesContext& context, __m128i chain) {
  std::array<uint8_t, kAesBlockSize> bytes;
  Store(bytes.data(), chain);
  for (int i = 0; i < kBlockWords; ++i) {
    context.chain[i] = LoadBigEndian<uint32_t>(&bytes[i * kWordSize]);
  }
}

size_t CountBlocks(size_t length) { return (length + kAesBlockSize - 1) / kAesBlockSize; }

template <int kRounds>
[[gnu::target("aes")]] void Encrypt(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                    size_t blocks) {
  const RoundKeys<kRounds> keys(context.encryption_schedule);
  // The chain value is kept with the first round key in it, which the last round puts in at no
  // cost: then only one xor stands between one block's last round and the next block's first.
  const __m128i first_key = keys.key[0];
  const __m128i last_keys = _mm_xor_si128(keys.key[kRounds], first_key);
  __m128i chain = _mm_xor_si128(LoadChain(context), first_key);
  for (; blocks != 0; --blocks, input += kAesBlockSize, output += kAesBlockSize) {
    __m128i state = _mm_xor_si128(Load(input), chain);
#pragma GCC unroll 14
    for (int round = 1; round < kRounds; ++round) state = _mm_aesenc_si128(state, keys.key[round]);
    chain = _mm_aesenclast_si128(state, last_keys);
    Store(output, _mm_xor_si128(chain, first_key));
  }
  StoreChain(context, _mm_xor_si128(chain, first_key));
}

// The last round's key xor also undoes the chaining: it takes the previous cipher block in.
template <int kRounds, size_t kCount>
[[gnu::target("aes")]] void DecryptSideBySide(const RoundKeys<kRounds>& keys, __m128i& chain,
                                              uint8_t* output, const uint8_t* input) {
  __m128i state[kCount], previous[kCount];
#pragma GCC unroll 8
  for (size_t i = 0; i < kCount; ++i) {
    previous[i] = chain;
    chain = Load(input + i * kAesBlockSize);
    state[i] = _mm_xor_si128(chain, keys.key[0]);
  }
#pragma GCC unroll 14
  for (int round = 1; round < kRounds; ++round) {
#pragma GCC unroll 8
    for (size_t i = 0; i < kCount; ++i) state[i] = _mm_aesdec_si128(state[i], keys.key[round]);
  }
  // All the input is read before any output is written, so the two may be the same buffer.
#pragma GCC unroll 8
  for (size_t i = 0; i < kCount; ++i) {
    Store(output + i * kAesBlockSize,
          _mm_aesdeclast_si128(state[i], _mm_xor_si128(keys.key[kRounds], previous[i])));
  }
}

template <int kRounds>
[[gnu::target("aes")]] void Decrypt(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                    size_t blocks) {
  const RoundKeys<kRounds> keys(context.decryption_schedule);
  __m128i chain = LoadChain(context);
  for (; blocks >= kLanes; blocks -= kLanes) {
    DecryptSideBySide<kRounds, kLanes>(keys, chain, output, input);
    input += kLanes * kAesBlockSize;
    output += kLanes * kAesBlockSize;
  }
  for (; blocks != 0; --blocks, input += kAesBlockSize, output += kAesBlockSize) {
    DecryptSideBySide<kRounds, 1>(keys, chain, output, input);
  }
  StoreChain(context, chain);
}

using Cipher = void (*)(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                        size_t blocks);

// A context with 16-byte blocks has 10, 12 or 14 rounds, by its key length.
Cipher ForRounds(int rounds, Cipher ten, Cipher twelve, Cipher fourteen) {
  return rounds == 10 ? ten : rounds == 12 ? twelve : fourteen;
}

}  // namespace

namespace aes_cbc {

bool HasAesInstructions() {
  static const bool has = [] {
    unsigned int eax, ebx, ecx, edx;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_AES) != 0 && (edx & bit_SSE2) != 0;
  }();
  return has;
}

void EncryptWithAesInstructions(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                size_t length) {
  ForRounds(context.rounds, Encrypt<10>, Encrypt<12>, Encrypt<14>)(context, output, input,
                                                                   CountBlocks(length));
}

void DecryptWithAesInstructions(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                size_t length) {
  ForRounds(context.rounds, Decrypt<10>, Decrypt<12>, Decrypt<14>)(context, output, input,
                                                                   CountBlocks(length));
}

}  // namespace aes_cbc
