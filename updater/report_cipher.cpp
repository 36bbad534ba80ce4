#include "updater/report_cipher.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "core/crypto/aes.h"
#include "updater/text.h"
#include "updater/url.h"

namespace updater {
namespace {

using Block = std::array<uint8_t, kAesBlockSize>;

KW_AesContext MakeContext(std::string_view key) {
  Block padded_key{};
  std::ranges::copy(key.substr(0, padded_key.size()), padded_key.begin());
  KW_AesContext context;
  AesSetKey(context, kAesBlockSize, padded_key.data(), padded_key.size());
  AesSetIV(context, Block{}.data());
  return context;
}

std::string Encrypt(KW_AesContext context, std::string_view text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.resize((bytes.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize);
  AesEncryptCbc(context, bytes.data(), bytes.data(), bytes.size());
  std::string hex;
  for (const uint8_t byte : bytes) hex += ByteToHex(byte);
  return hex;
}

std::string Decrypt(KW_AesContext context, std::string_view hex) {
  if (hex.empty() || hex.size() % (2 * kAesBlockSize) != 0) return {};
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* const pair = &hex[2 * i];
    if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) return {};
  }
  AesDecryptCbc(context, bytes.data(), bytes.data(), bytes.size());
  return {bytes.begin(), bytes.back() == 0 ? std::ranges::find(bytes, 0) : bytes.end()};
}

}  // namespace

std::string ReportCipher(CipherMode mode, std::string_view key, std::string_view data) {
  switch (mode) {
    case CipherMode::kEncrypt:
      return Encrypt(MakeContext(key), data);
    case CipherMode::kDecrypt:
      return Decrypt(MakeContext(key), data);
  }
  return {};
}

std::string Handshake::Seal(std::string_view text) const {
  return ReportCipher(CipherMode::kEncrypt, key, text) + token;
}

std::optional<Handshake> ParseHandshake(std::string_view answer) {
  const auto [key, token, found] = SplitAtFirst(answer, "\r\n");
  if (!found) return std::nullopt;
  return Handshake{std::string(key), std::string(token)};
}

}  // namespace updater
