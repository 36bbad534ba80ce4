#pragma once

#include <cstddef>
#include <cstdint>

#include "core/crypto/aes.h"

// The two ways of running CBC over 16-byte blocks, which give the same bytes. AesEncryptCbc and
// AesDecryptCbc take the processor's AES instructions where it has them and the tables elsewhere.
namespace aes_cbc {

void EncryptWithTables(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                       size_t length);
void DecryptWithTables(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                       size_t length);

// Asks the processor once. The two functions below need it to be true, and a context with
// 16-byte blocks.
bool HasAesInstructions();
void EncryptWithAesInstructions(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                size_t length);
void DecryptWithAesInstructions(KW_AesContext& context, uint8_t* output, const uint8_t* input,
                                size_t length);

}  // namespace aes_cbc
