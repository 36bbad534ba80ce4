/*
 * Runs RC4: Rc4Setup shuffles the permutation by the key, and Rc4Crypt goes on shuffling it while
 * it xors the key stream into the data, so the same call enciphers and deciphers.
 */
#include "core/crypto/rc4.h"

#include <numeric>
#include <utility>

void Rc4Setup(KW_Rc4State& state, const uint8_t* key, size_t key_length) {
  auto& permutation = state.permutation;
  std::iota(permutation.begin(), permutation.end(), uint8_t{0});
  uint8_t j = 0;
  for (size_t i = 0; i < permutation.size(); ++i) {
    // A short key repeats, and j wraps modulo 256 by its type.
    j += permutation[i] + key[i % key_length];
    std::swap(permutation[i], permutation[j]);
  }
  state.i = state.j = 0;
}

void Rc4Crypt(KW_Rc4State& state, uint8_t* data, size_t length) {
  auto& permutation = state.permutation;
  uint8_t i = state.i;
  uint8_t j = state.j;
  for (size_t n = 0; n < length; ++n) {
    // The index steps before use, so a new stream begins at permutation[1].
    j += permutation[++i];
    std::swap(permutation[i], permutation[j]);
    data[n] ^= permutation[static_cast<uint8_t>(permutation[i] + permutation[j])];
  }
  state.i = i;
  state.j = j;
}

void Rc4CryptBuffer(uint8_t* data, size_t length, const uint8_t* key, size_t key_length) {
  KW_Rc4State state;
  Rc4Setup(state, key, key_length);
  Rc4Crypt(state, data, length);
}
