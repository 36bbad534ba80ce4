#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// RC4, which the language files are stored in. It hides text from a glance and no more.
struct KW_Rc4State {
  uint8_t i;
  uint8_t j;
  std::array<uint8_t, 256> permutation;
};

// The key has at least one byte.
void Rc4Setup(KW_Rc4State& state, const uint8_t* key, size_t key_length);
// Enciphers or deciphers in place; successive calls continue one key stream.
void Rc4Crypt(KW_Rc4State& state, uint8_t* data, size_t length);
void Rc4CryptBuffer(uint8_t* data, size_t length, const uint8_t* key, size_t key_length);
