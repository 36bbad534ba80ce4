#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kAesBlockSize = 16;

// Rijndael with blocks and keys of 16, 24 or 32 bytes; with 16-byte blocks that is AES (FIPS 197).
// Words are made of bytes in big-endian order.
struct KW_AesContext {
  static constexpr int kMaxBlockWords = 8;
  static constexpr int kMaxRounds = 14;
  using Schedule = std::array<uint32_t, (kMaxRounds + 1) * kMaxBlockWords>;
  using BlockFunction = void (*)(const KW_AesContext& context, uint32_t* state);

  Schedule encryption_schedule{};
  Schedule decryption_schedule{};
  BlockFunction encrypt_block = nullptr;
  BlockFunction decrypt_block = nullptr;
  std::array<uint32_t, kMaxBlockWords> chain{};
  int32_t block_words = 0;
  int32_t rounds = 0;
};

// Both lengths must be 16, 24 or 32.
void AesSetKey(KW_AesContext& context, size_t block_length, const uint8_t* key, size_t key_length);
void AesExpandKey(size_t key_length, KW_AesContext& context, size_t block_length,
                  const uint8_t* key);
// Reads one block; call it after AesSetKey.
void AesSetIV(KW_AesContext& context, const uint8_t* initial_vector);

// Transform one block of context.block_words words in place.
void AesEncryptBlock(const KW_AesContext& context, uint32_t* state);
void AesDecryptBlock(const KW_AesContext& context, uint32_t* state);

// CBC for a context with 16-byte blocks; successive calls continue one chain. The length is rounded
// up to whole blocks, for which both buffers must have room. They may be the same buffer.
void AesEncryptCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length);
void AesDecryptCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length);
