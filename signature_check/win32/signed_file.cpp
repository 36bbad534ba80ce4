#include "signature_check/win32/signed_file.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/library_search.h"

namespace signature_check {
namespace {

// A revocation list that cannot be reached says nothing about the chain.
constexpr DWORD kToleratedChainErrors =
    CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;

// Neither library is among the system's known ones, and programs that run elevated must not let
// the loader search for them: both come from the system folder, when first needed.
struct TrustFunctions {
  TrustFunctions() {
    const HMODULE trust = platform::LoadSystemLibrary(L"wintrust.dll");
    const HMODULE certificates = platform::LoadSystemLibrary(L"crypt32.dll");
    platform::FindFunction(trust, "WinVerifyTrust", verify);
    platform::FindFunction(trust, "WTHelperProvDataFromStateData", provider_data);
    platform::FindFunction(trust, "WTHelperGetProvSignerFromChain", signer);
    platform::FindFunction(certificates, "CertGetNameStringW", name_of);
  }

  bool Loaded() const { return verify && provider_data && signer && name_of; }

  decltype(&WinVerifyTrust) verify = nullptr;
  decltype(&WTHelperProvDataFromStateData) provider_data = nullptr;
  decltype(&WTHelperGetProvSignerFromChain) signer = nullptr;
  decltype(&CertGetNameStringW) name_of = nullptr;
};

const TrustFunctions& Functions() {
  static const TrustFunctions functions;
  return functions;
}

// The system's verdict on a file, which keeps the signer's chain alive.
class TrustVerdict {
 public:
  TrustVerdict(const std::wstring& path, HANDLE file)
      : file_{.cbStruct = sizeof(file_), .pcwszFilePath = path.c_str(), .hFile = file} {
    data_.cbStruct = sizeof(data_);
    data_.dwUIChoice = WTD_UI_NONE;
    data_.fdwRevocationChecks = WTD_REVOKE_NONE;
    data_.dwUnionChoice = WTD_CHOICE_FILE;
    data_.pFile = &file_;
    valid_ = Functions().Loaded() && Ask(WTD_STATEACTION_VERIFY) == ERROR_SUCCESS;
  }
  TrustVerdict(const TrustVerdict&) = delete;
  TrustVerdict& operator=(const TrustVerdict&) = delete;
  ~TrustVerdict() {
    if (Functions().Loaded()) Ask(WTD_STATEACTION_CLOSE);
  }

  // The signer's chain when the signature is valid and the chain trusted, else null. The chain is
  // looked at here because the verdict alone does not vouch for it on every system.
  const CERT_SIMPLE_CHAIN* TrustedChain() const {
    CRYPT_PROVIDER_DATA* const provider =
        valid_ ? Functions().provider_data(data_.hWVTStateData) : nullptr;
    const CRYPT_PROVIDER_SGNR* const signer =
        provider ? Functions().signer(provider, 0, FALSE, 0) : nullptr;
    const CERT_CHAIN_CONTEXT* const chain = signer ? signer->pChainContext : nullptr;
    if (!chain || (chain->TrustStatus.dwErrorStatus & ~kToleratedChainErrors) != 0 ||
        chain->cChain == 0 || chain->rgpChain[0]->cElement == 0) {
      return nullptr;
    }
    return chain->rgpChain[0];
  }

 private:
  LONG Ask(DWORD state_action) {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    data_.dwStateAction = state_action;
    return Functions().verify(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data_);
  }

  WINTRUST_FILE_INFO file_;
  WINTRUST_DATA data_{};
  bool valid_ = false;
};

void ReleaseProvider(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }
void DestroyHash(HCRYPTHASH hash) { CryptDestroyHash(hash); }

// The SHA-256 of the certificate in hexadecimal; empty on failure.
std::wstring Fingerprint(const CERT_CONTEXT& certificate) {
  platform::UniqueResource<HCRYPTPROV, ReleaseProvider> provider;
  platform::UniqueResource<HCRYPTHASH, DestroyHash> hash;
  std::array<BYTE, 32> digest;
  DWORD size = digest.size();
  if (!CryptAcquireContextW(provider.put(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
      !CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, hash.put()) ||
      !CryptHashData(hash.get(), certificate.pbCertEncoded, certificate.cbCertEncoded, 0) ||
      !CryptGetHashParam(hash.get(), HP_HASHVAL, digest.data(), &size, 0) ||
      size != digest.size()) {
    return {};
  }
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring hex;
  for (const BYTE byte : digest) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

// A common name of the certificate's subject or, with CERT_NAME_ISSUER_FLAG, of its issuer.
std::wstring CommonName(const CERT_CONTEXT& certificate, DWORD flags) {
  auto* const name_of = Functions().name_of;
  const auto type = const_cast<char*>(szOID_COMMON_NAME);
  const DWORD length = name_of(&certificate, CERT_NAME_ATTR_TYPE, flags, type, nullptr, 0);
  std::wstring name(length, L'\0');
  if (length <= 1 ||
      name_of(&certificate, CERT_NAME_ATTR_TYPE, flags, type, name.data(), length) != length) {
    return {};
  }
  name.pop_back();
  return name;
}

SignerFacts FactsOf(const CERT_CONTEXT& signer) {
  return {.subject = CommonName(signer, 0),
          .issuer = CommonName(signer, CERT_NAME_ISSUER_FLAG),
          .fingerprint = Fingerprint(signer)};
}

bool IsTrusted(const std::wstring& path, HANDLE file, std::span<const SignerRule>* signers) {
  const TrustVerdict verdict(path, file);
  const CERT_SIMPLE_CHAIN* const chain = verdict.TrustedChain();
  if (!chain) return false;
  if (!signers) return true;
  const SignerFacts facts = FactsOf(*chain->rgpElement[0]->pCertContext);
  return std::ranges::any_of(*signers, [&](const SignerRule& rule) { return rule.Accepts(facts); });
}

platform::UniqueFile OpenChecked(const std::wstring& path, std::span<const SignerRule>* signers) {
  platform::UniqueFile file = platform::OpenForReading(path);
  if (file && !IsTrusted(path, file.get(), signers)) file.reset();
  return file;
}

}  // namespace

platform::UniqueFile OpenTrustedFile(const std::wstring& path) {
  return OpenChecked(path, nullptr);
}

platform::UniqueFile OpenFileSignedBy(const std::wstring& path,
                                      std::span<const SignerRule> signers) {
  return OpenChecked(path, &signers);
}

}  // namespace signature_check
