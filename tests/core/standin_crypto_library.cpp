// Stands in for both outside crypto libraries. It "decrypts" a message by reversing it.
#include <algorithm>
#include <cstdint>

extern "C" int DecodeRSAP7EnvelopedData(const uint8_t* data, uint32_t size, uint8_t** result,
                                        uint32_t* length) {
  constexpr uint8_t kSequenceTag = 0x30;
  // It refuses real messages, so that a test can tell which route decided.
  if (size > 0 && data[0] == kSequenceTag) return 1;
  *result = new uint8_t[size];
  std::reverse_copy(data, data + size, *result);
  *length = size;
  return 0;
}

extern "C" void CryptoFree(void* block) { delete[] static_cast<uint8_t*>(block); }
