/*
 * Runs Rijndael on big-endian words, one block at a time or as CBC over 16-byte blocks.
 * AesExpandKey has to come first: it sets the block size, the round count, the block functions and
 * both key schedules that the rest reads. Transform then carries out the rounds in either
 * direction. The CBC calls choose between the processor's instructions and RunCbc at run time;
 * both leave the last cipher block in context.chain, so a long message may be split over several
 * calls at block boundaries.
 */
#include "core/crypto/aes.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/byte_order.h"
#include "core/crypto/aes_cbc.h"
#include "core/crypto/aes_tables.h"

namespace {

using aes_tables::kForward;
using aes_tables::kInverse;

constexpr int kWordSize = 4;
constexpr int kCbcWords = kAesBlockSize / kWordSize;

enum class Way { kEncrypt, kDecrypt };

template <size_t kWords>
using Block = std::array<uint32_t, kWords>;

// Row 0 is the most significant byte: for 0x11223344, row 1 shifts right by 16 and gives 0x22.
constexpr uint8_t RowOf(uint32_t column, int row) {
  return static_cast<uint8_t>(column >> (24 - 8 * row));
}

// The block whose column n is make(n). Unrolled, so that the state can stay in registers.
template <size_t kWords, class Maker>
[[gnu::always_inline]] inline Block<kWords> MakeBlock(Maker make) {
  // The result gathers in a block of its own, so make can still read every column of the old state
  // when the caller assigns the result back over it, as Transform does.
  Block<kWords> block;
#pragma GCC unroll 8
  for (size_t column = 0; column < kWords; ++column) block[column] = make(column);
  return block;
}

// The byte that shifting the rows brings to this row of this column.
template <Way kWay, size_t kWords>
constexpr uint8_t Shifted(const Block<kWords>& state, size_t column, int row) {
  // Rows move by 0, 1, 2 and 3 columns, but by 0, 1, 3 and 4 in eight-word blocks. Encrypting
  // four-word blocks, column 3 takes its row 1 from column (3 + 1) % 4 = 0; decrypting adds 4 - 1
  // instead and takes it from column 2. Adding kWords - shift keeps the unsigned index from going
  // below zero.
  const size_t shift = kWords == 8 && row >= 2 ? row + 1 : row;
  return RowOf(state[(column + (kWay == Way::kEncrypt ? shift : kWords - shift)) % kWords], row);
}

template <Way kWay>
constexpr const aes_tables::Direction& kTables = kWay == Way::kEncrypt ? kForward : kInverse;

// The mixed tables hold each byte already substituted and multiplied, so four lookups and their
// xor do the substitution, the row shift and the column mixing. The key goes in after the mixing,
// which is why decryption needs a schedule of its own.
template <Way kWay, size_t kWords>
[[gnu::always_inline]] inline Block<kWords> MiddleRound(const Block<kWords>& state,
                                                        const uint32_t* key) {
  return MakeBlock<kWords>([&](size_t column) {
    const auto mixed = [&](int row) {
      return kTables<kWay>.mixed[row][Shifted<kWay>(state, column, row)];
    };
    return key[column] ^ mixed(0) ^ mixed(1) ^ mixed(2) ^ mixed(3);
  });
}

// The last round mixes no columns, so it looks up plain substituted bytes and packs them with row
// 0 on top.
template <Way kWay, size_t kWords>
[[gnu::always_inline]] inline Block<kWords> LastRound(const Block<kWords>& state,
                                                      const uint32_t* key) {
  return MakeBlock<kWords>([&](size_t column) {
    const auto substituted = [&](int row) -> uint32_t {
      return kTables<kWay>.substitution[Shifted<kWay>(state, column, row)];
    };
    return key[column] ^
           (substituted(0) << 24 | substituted(1) << 16 | substituted(2) << 8 | substituted(3));
  });
}

// Round by round over several blocks at once, which lets the processor work on one block while
// another waits for its lookups. With a constant number of rounds the rounds unroll.
template <Way kWay, size_t kWords, size_t kCount>
[[gnu::always_inline]] inline void Transform(const KW_AesContext& context, int rounds,
                                             std::array<Block<kWords>, kCount>& blocks) {
  // A schedule lies in runs of kWords words, one for the start and one for each round. With 10
  // rounds the start takes run 0, the loop runs 1 to 9 and LastRound run 10.
  const uint32_t* key = kWay == Way::kEncrypt ? context.encryption_schedule.data()
                                              : context.decryption_schedule.data();
#pragma GCC unroll 4
  for (Block<kWords>& block : blocks) {
    block = MakeBlock<kWords>([&](size_t column) { return block[column] ^ key[column]; });
  }
#pragma GCC unroll 14
  for (int round = 1; round < rounds; ++round) {
    key += kWords;
#pragma GCC unroll 4
    for (Block<kWords>& block : blocks) block = MiddleRound<kWay>(block, key);
  }
  key += kWords;
#pragma GCC unroll 4
  for (Block<kWords>& block : blocks) block = LastRound<kWay>(block, key);
}

template <Way kWay, size_t kWords>
[[gnu::always_inline]] inline Block<kWords> TransformOne(const KW_AesContext& context, int rounds,
                                                         const Block<kWords>& input) {
  std::array<Block<kWords>, 1> blocks = {input};
  Transform<kWay>(context, rounds, blocks);
  return blocks[0];
}

template <Way kWay, size_t kWords>
void TransformInPlace(const KW_AesContext& context, uint32_t* state) {
  const Block<kWords> input = MakeBlock<kWords>([=](size_t column) { return state[column]; });
  std::ranges::copy(TransformOne<kWay>(context, context.rounds, input), state);
}

template <Way kWay>
KW_AesContext::BlockFunction BlockFunctionFor(int words) {
  if (words == 4) return TransformInPlace<kWay, 4>;
  return words == 6 ? TransformInPlace<kWay, 6> : TransformInPlace<kWay, 8>;
}

uint32_t SubstituteWord(uint32_t word) {
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row) result = result << 8 | kForward.substitution[RowOf(word, row)];
  return result;
}

uint32_t InverseMixColumn(uint32_t word) {
  // The tables substitute before they mix, which substituting the other way first undoes.
  const uint32_t substituted = SubstituteWord(word);
  uint32_t result = 0;
  for (int row = 0; row < 4; ++row) result ^= kInverse.mixed[row][RowOf(substituted, row)];
  return result;
}

// FIPS 197, section 5.2.
void FillEncryptionSchedule(KW_AesContext& context, const uint8_t* key, int key_words) {
  KW_AesContext::Schedule& words = context.encryption_schedule;
  for (int i = 0; i < key_words; ++i) words[i] = LoadBigEndian<uint32_t>(key + i * kWordSize);
  uint8_t round_constant = 1;
  // Fills (rounds + 1) * block_words words, which is 44 for 10 rounds of four words. Each word
  // builds on the one before it and the one key_words back, so they must be made in order.
  for (int i = key_words; i < (context.rounds + 1) * context.block_words; ++i) {
    uint32_t word = words[i - 1];
    if (i % key_words == 0) {
      word = SubstituteWord(std::rotl(word, 8)) ^ (uint32_t{round_constant} << 24);
      // The doubling is in GF(2^8), so 0x80 is followed by 0x1B and the constant never becomes
      // zero.
      round_constant = aes_tables::Multiply(round_constant, 2);
    } else if (key_words > 6 && i % key_words == 4) {
      // Eight-word keys get this extra substitution halfway between the steps above, at i = 12, 20
      // and so on.
      word = SubstituteWord(word);
    }
    words[i] = words[i - key_words] ^ word;
  }
}

// The equivalent inverse cipher of FIPS 197, section 5.3.5.
void FillDecryptionSchedule(KW_AesContext& context) {
  const int words = context.block_words;
  for (int round = 0; round <= context.rounds; ++round) {
    // A middle decryption round mixes its columns before the key goes in, so the key has to be
    // mixed as well. The start and the last round mix nothing and take their keys as they are.
    const bool mixes = round != 0 && round != context.rounds;
    for (int i = 0; i < words; ++i) {
      // Rounds run backwards but the words within a round forwards: with 10 rounds and four words,
      // words 40 to 43 become words 0 to 3.
      const uint32_t word = context.encryption_schedule[(context.rounds - round) * words + i];
      context.decryption_schedule[round * words + i] = mixes ? InverseMixColumn(word) : word;
    }
  }
}

using CbcBlock = Block<kCbcWords>;

[[gnu::always_inline]] inline CbcBlock Chained(const CbcBlock& block, const CbcBlock& previous) {
  return MakeBlock<kCbcWords>([&](size_t i) { return block[i] ^ previous[i]; });
}

template <Way kWay, int kRounds>
void RunCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length) {
  const auto load = [&](size_t offset) {
    return MakeBlock<kCbcWords>(
        [&](size_t i) { return LoadBigEndian<uint32_t>(input + offset + i * kWordSize); });
  };
  const auto store = [&](size_t offset, const CbcBlock& block) {
    for (int i = 0; i < kCbcWords; ++i) StoreBigEndian(output + offset + i * kWordSize, block[i]);
  };
  CbcBlock chain = MakeBlock<kCbcWords>([&](size_t i) { return context.chain[i]; });
  size_t offset = 0;
  if constexpr (kWay == Way::kDecrypt) {
    // Blocks decrypt independently, so two go side by side; more would not fit in the registers.
    for (; offset + 2 * kAesBlockSize <= length; offset += 2 * kAesBlockSize) {
      std::array<CbcBlock, 2> blocks = {load(offset), load(offset + kAesBlockSize)};
      // Transform overwrites blocks, and output may be the same buffer as input, so the cipher
      // text is kept here: the second block needs it for unchaining, and so does the next pair.
      const std::array<CbcBlock, 2> sources = blocks;
      Transform<kWay>(context, kRounds, blocks);
      store(offset, Chained(blocks[0], chain));
      store(offset + kAesBlockSize, Chained(blocks[1], sources[0]));
      chain = sources[1];
    }
  }
  // Encryption does all its blocks here, decryption the one or two left over. A partial block
  // counts as a whole one: 40 bytes make a pair and then a block at offset 32, which reads and
  // writes up to byte 47.
  for (; offset < length; offset += kAesBlockSize) {
    const CbcBlock source = load(offset);
    if constexpr (kWay == Way::kEncrypt) {
      store(offset, chain = TransformOne<kWay>(context, kRounds, Chained(source, chain)));
    } else {
      store(offset, Chained(TransformOne<kWay>(context, kRounds, source), chain));
      chain = source;
    }
  }
  std::ranges::copy(chain, context.chain.begin());
}

// Contexts have 10, 12 or 14 rounds.
template <Way kWay>
void RunCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length) {
  if (context.rounds == 10) return RunCbc<kWay, 10>(context, output, input, length);
  if (context.rounds == 12) return RunCbc<kWay, 12>(context, output, input, length);
  RunCbc<kWay, 14>(context, output, input, length);
}

// CBC is for contexts with 16-byte blocks alone: with wider ones neither path gives meaningful
// bytes. Such a misuse stays on the tables, which give the bytes that it always gave.
bool UsesAesInstructions(const KW_AesContext& context) {
  return context.block_words == kCbcWords && aes_cbc::HasAesInstructions();
}

}  // namespace

void AesSetKey(KW_AesContext& context, size_t block_length, const uint8_t* key, size_t key_length) {
  AesExpandKey(key_length, context, block_length, key);
}

void AesExpandKey(size_t key_length, KW_AesContext& context, size_t block_length,
                  const uint8_t* key) {
  const auto key_words = static_cast<int32_t>(key_length / kWordSize);
  context.block_words = static_cast<int32_t>(block_length / kWordSize);
  // The longer of block and key decides: a 16-byte block with a 32-byte key gives max(4, 8) + 6 =
  // 14, the most that the schedules have room for.
  context.rounds = std::max(context.block_words, key_words) + 6;
  context.encrypt_block = BlockFunctionFor<Way::kEncrypt>(context.block_words);
  context.decrypt_block = BlockFunctionFor<Way::kDecrypt>(context.block_words);
  // Reads the rounds and block_words set above; the decryption schedule is then derived from the
  // finished encryption schedule.
  FillEncryptionSchedule(context, key, key_words);
  FillDecryptionSchedule(context);
}

void AesSetIV(KW_AesContext& context, const uint8_t* initial_vector) {
  // In a fresh context block_words is 0, so before a key is set this loop loads nothing.
  for (int i = 0; i < context.block_words; ++i) {
    context.chain[i] = LoadBigEndian<uint32_t>(initial_vector + i * kWordSize);
  }
}

void AesEncryptBlock(const KW_AesContext& context, uint32_t* state) {
  context.encrypt_block(context, state);
}

void AesDecryptBlock(const KW_AesContext& context, uint32_t* state) {
  context.decrypt_block(context, state);
}

void AesEncryptCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length) {
  (UsesAesInstructions(context) ? aes_cbc::EncryptWithAesInstructions : aes_cbc::EncryptWithTables)(
      context, output, input, length);
}

void AesDecryptCbc(KW_AesContext& context, uint8_t* output, const uint8_t* input, size_t length) {
  (UsesAesInstructions(context) ? aes_cbc::DecryptWithAesInstructions : aes_cbc::DecryptWithTables)(
      context, output, input, length);
}

namespace aes_cbc {

void EncryptWithTables(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                       size_t length) {
  RunCbc<Way::kEncrypt>(context, output, input, length);
}

void DecryptWithTables(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                       size_t length) {
  RunCbc<Way::kDecrypt>(context, output, input, length);
}

}  // namespace aes_cbc
