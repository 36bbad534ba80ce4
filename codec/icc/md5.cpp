/*
 * Computes an MD5 digest in one call. Md5 feeds the whole blocks of the message to DigestBlock,
 * then a zero-padded tail of one or two blocks with the end mark and the bit length, and returns
 * the chained state as bytes.
 */
#include "codec/icc/md5.h"

#include <algorithm>
#include <bit>

#include "core/byte_order.h"

namespace codec {
namespace {

constexpr size_t kBlockSize = 64;
using State = std::array<uint32_t, 4>;

// Entry i is the integer part of 2^32 * |sin(i + 1)| (RFC 1321, 3.4).
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
// Step i of a round takes word (first + stride * i) mod 16.
constexpr int kFirstWord[4] = {0, 1, 5, 0};
constexpr int kWordStride[4] = {1, 5, 3, 7};

// In round 0, x picks bit by bit between y and z; in round 1, z picks between x and y.
constexpr uint32_t Mix(int round, uint32_t x, uint32_t y, uint32_t z) {
  switch (round) {
    case 0:
      return (x & y) | (~x & z);
    case 1:
      return (x & z) | (y & ~z);
    case 2:
      return x ^ y ^ z;
    default:
      return y ^ (x | ~z);
  }
}

void DigestBlock(const uint8_t* block, State& state) {
  auto [a, b, c, d] = state;
#pragma GCC unroll 64
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    // `step` need not be reduced to its place in the round, as 16 times any stride vanishes mod
    // 16: step 17 takes word (1 + 5 * 17) % 16 = 6.
    const int word = (kFirstWord[round] + kWordStride[round] * step) % 16;
    const uint32_t sum =
        a + Mix(round, b, c, d) + kSines[step] + LoadLittleEndian<uint32_t>(block + 4 * word);
    // The registers move on by one place. b changes last, because c needs its old value.
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[round][step % 4]);
  }
  state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

Md5Digest Md5(std::span<const uint8_t> message) {
  State state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  // Taken now, because the loop shortens `message`.
  const uint64_t bit_length = uint64_t{message.size()} * 8;
  for (; message.size() >= kBlockSize; message = message.subspan(kBlockSize)) {
    DigestBlock(message.data(), state);
  }

  std::array<uint8_t, 2 * kBlockSize> tail{};
  *std::ranges::copy(message, tail.begin()).out = 0x80;
  // The 0x80 byte and the length need nine bytes: 55 left-over bytes still fit one block, 56 need
  // two.
  const size_t tail_size =
      message.size() + sizeof(bit_length) < kBlockSize ? kBlockSize : tail.size();
  StoreLittleEndian(&tail[tail_size - sizeof(bit_length)], bit_length);
  for (size_t at = 0; at < tail_size; at += kBlockSize) DigestBlock(&tail[at], state);

  return std::bit_cast<Md5Digest>(state);
}

}  // namespace codec
