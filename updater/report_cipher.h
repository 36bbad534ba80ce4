// The cipher that the report and link services speak: AES-128-CBC with a zero vector and zero
// padding, written as upper-case hexadecimal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace updater {

enum class CipherMode { kEncrypt = 8, kDecrypt = 9 };

// The key is cut or zero-padded to 16 bytes. Decrypting gives an empty text for anything but whole
// blocks of hexadecimal digits.
std::string ReportCipher(CipherMode mode, std::string_view key, std::string_view data);

// What a service hands out for one exchange.
struct Handshake {
  std::string key;
  std::string token;  // goes back as it came

  // The encrypted `text`, followed by the token.
  std::string Seal(std::string_view text) const;
};

// Reads the key line and the token after it; an answer without a line break is no handshake.
std::optional<Handshake> ParseHandshake(std::string_view answer);

}  // namespace updater
