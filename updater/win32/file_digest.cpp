#include "updater/win32/file_digest.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace updater {
namespace {

bool Rewind(HANDLE file) {
  LARGE_INTEGER origin{};
  return SetFilePointerEx(file, origin, nullptr, FILE_BEGIN);
}

// One provider for every digest of the process, kept to its end: acquiring one takes longer than
// hashing a small file, and a package may hold hundreds. It keeps nothing of a digest.
HCRYPTPROV Provider() {
  static const HCRYPTPROV provider = [] {
    HCRYPTPROV acquired = 0;
    return CryptAcquireContextW(&acquired, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)
               ? acquired
               : 0;
  }();
  return provider;
}

}  // namespace

Sha256::Sha256() {
  const HCRYPTPROV provider = Provider();
  failed_ = !provider || !CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash_);
}

Sha256::~Sha256() {
  if (hash_) CryptDestroyHash(hash_);
}

void Sha256::Add(std::span<const std::byte> bytes) {
  // CryptHashData takes at most 4 GB at once, which no piece here comes near.
  if (!failed_ && !bytes.empty()) {
    failed_ = !CryptHashData(hash_, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()), 0);
  }
}

std::wstring Sha256::Finish() {
  std::array<std::byte, 32> digest;
  DWORD size = digest.size();
  if (failed_ ||
      !CryptGetHashParam(hash_, HP_HASHVAL, reinterpret_cast<BYTE*>(digest.data()), &size, 0) ||
      size != digest.size()) {
    failed_ = true;
    return {};
  }
  failed_ = true;  // a hash that has been finished takes nothing more
  return DigestText(digest);
}

std::wstring DigestOfFile(HANDLE file) {
  if (!Rewind(file)) return {};
  Sha256 digest;
  std::vector<std::byte> block(1 << 20);
  DWORD size = 0;
  while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &size, nullptr)) {
    if (size == 0) return Rewind(file) ? digest.Finish() : L"";
    digest.Add(std::span(block.data(), size));
  }
  return {};
}

PlannedFiles FixFiles(std::vector<PlannedFile> files) {
  PlannedFiles fixed{.count = files.size()};
  const std::optional<std::string> bytes = FileListBytes(std::move(files));
  if (fixed.count == 0 || !bytes) return fixed;
  Sha256 digest;
  digest.Add(std::as_bytes(std::span(*bytes)));
  fixed.digest = digest.Finish();
  return fixed;
}

}  // namespace updater
