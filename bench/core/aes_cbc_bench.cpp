// AES-128-CBC there and back over 16 MiB, against OpenSSL without the processor's AES instructions.
#include <openssl/evp.h>
#include <unistd.h>

#include <memory>
#include <numeric>
#include <vector>

#include "bench/support/measure.h"
#include "core/crypto/aes.h"

namespace {

constexpr int kSize = 16 << 20;
constexpr uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr uint8_t kInitialVector[kAesBlockSize] = {};

constexpr char kCapabilities[] = "OPENSSL_ia32cap";
constexpr char kWithoutAesInstructions[] = "~0x200000000000000";

using Bytes = std::vector<uint8_t>;

void Ours(bool encrypt, const Bytes& input, Bytes& output) {
  KW_AesContext context;
  AesSetKey(context, kAesBlockSize, kKey, sizeof kKey);
  AesSetIV(context, kInitialVector);
  (encrypt ? AesEncryptCbc : AesDecryptCbc)(context, output.data(), input.data(), kSize);
}

void Peer(bool encrypt, const Bytes& input, Bytes& output) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  EVP_CipherInit(context.get(), EVP_aes_128_cbc(), kKey, kInitialVector, encrypt);
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  int length = 0;
  EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), kSize);
}

}  // namespace

int main(int, char** arguments) {
  // OpenSSL reads the variable while it is loaded, so the program has to start over.
  if (!std::getenv(kCapabilities)) {
    setenv(kCapabilities, kWithoutAesInstructions, 1);
    return execv(arguments[0], arguments);
  }

  Bytes plain(kSize);
  std::iota(plain.begin(), plain.end(), uint8_t{0});
  Bytes our_cipher(kSize), peer_cipher(kSize), our_plain(kSize), peer_plain(kSize);
  bench::Compare(
      "aes-cbc",
      [&] {
        Ours(true, plain, our_cipher);
        Ours(false, our_cipher, our_plain);
      },
      [&] {
        Peer(true, plain, peer_cipher);
        Peer(false, peer_cipher, peer_plain);
      });
  bench::Require(our_cipher == peer_cipher && our_plain == plain && peer_plain == plain, "AES");
}
