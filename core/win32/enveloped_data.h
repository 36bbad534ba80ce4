#pragma once

#include <windows.h>

#include <wincrypt.h>

#include <cstdint>
#include <span>

#include "core/wide_string.h"

// Decrypts a PKCS #7 enveloped-data message for a recipient whose certificate and private key are
// in the current user's personal store. A pair of outside crypto libraries does the work where both
// are installed, CryptoAPI otherwise.
class CKW_EnvelopedDataDecoder {
 public:
  CKW_EnvelopedDataDecoder() = default;
  CKW_EnvelopedDataDecoder(const CKW_EnvelopedDataDecoder&) = delete;
  CKW_EnvelopedDataDecoder& operator=(const CKW_EnvelopedDataDecoder&) = delete;
  ~CKW_EnvelopedDataDecoder() { Close(); }

  // `length` holds the capacity of `output` and, after success, the length of the content. Content
  // that does not fit is a failure.
  bool Decode(const uint8_t* data, uint32_t size, uint8_t* output, uint32_t& length);

 private:
  bool DecodeWithCryptoApi(std::span<const uint8_t> message, uint8_t* output, uint32_t& length);
  bool Open(std::span<const uint8_t> message);
  bool GetParameter(DWORD kind, DWORD index, void* value, DWORD& size);
  bool DecryptFor(DWORD recipient);
  void Close();

  // Loaded on first use and never unloaded.
  HMODULE crypt32_ = nullptr;
  HCRYPTMSG message_ = nullptr;
  HCERTSTORE store_ = nullptr;
};

// Decode with a decoder made for the call.
bool DecodeEnvelopedData(const uint8_t* data, uint32_t size, uint8_t* output, uint32_t& length);

// How the library offers decryption to the rest of the process; DecodeEnvelopedData at first.
extern decltype(&DecodeEnvelopedData) enveloped_data_decoder;

// The folder of the outside libraries, which its setter keeps alive. Null, as at first, stands for
// the program's own folder.
const CKW_WideString* GetCryptoLibraryFolder();
void SetCryptoLibraryFolder(const CKW_WideString* folder);
