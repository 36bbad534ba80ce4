// AES-128-CBC there and back over 16 MiB, against OpenSSL in the same configuration: first both
// as they run on this processor, then our tables against OpenSSL without the AES instructions.
#include <openssl/evp.h>
#include <unistd.h>

#include <memory>
#include <numeric>
#include <vector>

#include "bench/support/measure.h"
#include "core/crypto/aes.h"
#include "core/crypto/aes_cbc.h"

namespace {

// A multiple of the 16-byte block, which CBC needs when there is no padding.
constexpr int kSize = 16 << 20;
constexpr uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr uint8_t kInitialVector[kAesBlockSize] = {};

constexpr char kCapabilities[] = "OPENSSL_ia32cap";
constexpr char kWithoutAesInstructions[] = "~0x200000000000000";

using Bytes = std::vector<uint8_t>;
using Cbc = void (*)(KW_AesContext&, uint8_t*, const uint8_t*, size_t);

// Sets the key and the initial vector anew for each pass, since CBC chains every block to the one
// before and both directions must start from the same vector.
void Ours(Cbc crypt, const Bytes& input, Bytes& output) {
  KW_AesContext context;
  AesSetKey(context, kAesBlockSize, kKey, sizeof kKey);
  AesSetIV(context, kInitialVector);
  crypt(context, output.data(), input.data(), kSize);
}

void Peer(bool encrypt, const Bytes& input, Bytes& output) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  EVP_CipherInit(context.get(), EVP_aes_128_cbc(), kKey, kInitialVector, encrypt);
  // Comes after EVP_CipherInit, which resets the context and with it this setting. With padding
  // on, deciphering would hold back the last block for a final call, and there is none here.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  int length = 0;
  EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), kSize);
}

void Measure(const char* name, Cbc encrypt, Cbc decrypt, const char* note) {
  Bytes plain(kSize);
  std::iota(plain.begin(), plain.end(), uint8_t{0});
  Bytes our_cipher(kSize), peer_cipher(kSize), our_plain(kSize), peer_plain(kSize);
  bench::Compare(
      name,
      [&] {
        Ours(encrypt, plain, our_cipher);
        Ours(decrypt, our_cipher, our_plain);
      },
      [&] {
        Peer(true, plain, peer_cipher);
        Peer(false, peer_cipher, peer_plain);
      },
      7, 1, note);
  // Equal ciphertexts show that both sides do the same work, and the plain texts that each can
  // undo its own.
  bench::Require(our_cipher == peer_cipher && our_plain == plain && peer_plain == plain, name);
}

}  // namespace

int main(int, char** arguments) {
  // The first run finds the variable unset, measures, sets it and starts the program again; the
  // second finds it and goes on to the tables below. If it is already set at the start, only the
  // tables are measured.
  if (!std::getenv(kCapabilities)) {
    Measure("aes-cbc", AesEncryptCbc, AesDecryptCbc,
            aes_cbc::HasAesInstructions() ? "both on the AES instructions"
                                          : "the processor has no AES instructions");
    // OpenSSL reads the variable while it is loaded, so the program has to start over.
    setenv(kCapabilities, kWithoutAesInstructions, 1);
    // Returns only when it fails, and then its -1 becomes the exit status. execv does not search
    // PATH, so the program must be started by a path.
    return execv(arguments[0], arguments);
  }
  Measure("aes-cbc-tables", aes_cbc::EncryptWithTables, aes_cbc::DecryptWithTables,
          "both without the AES instructions; OpenSSL then deciphers eight blocks at once in "
          "bit-sliced form, which lookups per byte do not match");
}
