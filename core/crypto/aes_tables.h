#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The lookup tables of Rijndael, derived at compile time from their definitions in FIPS 197.
namespace aes_tables {

using ByteTable = std::array<uint8_t, 256>;

// Multiplication in GF(2^8), section 4.2.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
  constexpr int kReducingPolynomial = 0x11B;
  int product = 0;
  for (int term = a; b != 0; b >>= 1) {
    if (b & 1) product ^= term;
    term = (term << 1) ^ ((term & 0x80) ? kReducingPolynomial : 0);
  }
  return static_cast<uint8_t>(product);
}

// The multiplicative inverse followed by an affine transformation, section 5.1.1.
constexpr ByteTable MakeSubstitution() {
  constexpr uint8_t kGenerator = 3;
  constexpr uint8_t kInverseOfGenerator = 0xF6;
  constexpr uint8_t kAffineConstant = 0x63;
  ByteTable table = {kAffineConstant};
  uint8_t value = 1;
  uint8_t inverse = 1;
  do {
    table[value] = inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
                   std::rotl(inverse, 4) ^ kAffineConstant;
    value = Multiply(value, kGenerator);
    inverse = Multiply(inverse, kInverseOfGenerator);
  } while (value != 1);
  return table;
}

constexpr ByteTable Invert(const ByteTable& table) {
  ByteTable inverse{};
  for (int i = 0; i < 256; ++i) inverse[table[i]] = static_cast<uint8_t>(i);
  return inverse;
}

// What one direction of the cipher looks up.
struct Direction {
  ByteTable substitution;
  // By row: the column that a byte of that row contributes after substitution and mixing.
  std::array<std::array<uint32_t, 256>, 4> mixed;
};

// `mix` is the first column of the mixing matrix, sections 5.1.3 and 5.3.3.
constexpr Direction MakeDirection(const ByteTable& substitution, std::array<uint8_t, 4> mix) {
  Direction direction = {substitution, {}};
  for (int i = 0; i < 256; ++i) {
    uint32_t column = 0;
    for (const uint8_t factor : mix) column = column << 8 | Multiply(substitution[i], factor);
    for (int row = 0; row < 4; ++row) direction.mixed[row][i] = std::rotr(column, 8 * row);
  }
  return direction;
}

inline constexpr Direction kForward = MakeDirection(MakeSubstitution(), {2, 1, 1, 3});
inline constexpr Direction kInverse = MakeDirection(Invert(kForward.substitution), {14, 9, 13, 11});

}  // namespace aes_tables
