#include "updater/win32/signature.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <array>

#include "platform/files.h"
#include "settings/win32/overrides.h"
#include "updater/text.h"
#include "updater/url.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

// A revocation list that cannot be reached says nothing about the chain.
constexpr DWORD kToleratedChainErrors =
    CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;

void ReleaseProvider(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }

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
    valid_ = Ask(WTD_STATEACTION_VERIFY) == ERROR_SUCCESS;
  }
  TrustVerdict(const TrustVerdict&) = delete;
  TrustVerdict& operator=(const TrustVerdict&) = delete;
  ~TrustVerdict() { Ask(WTD_STATEACTION_CLOSE); }

  // The signer's certificate when the signature is valid and its chain trusted, else null. The
  // chain is looked at here because the verdict alone does not vouch for it on every system.
  const CERT_CONTEXT* TrustedSigner() const {
    CRYPT_PROVIDER_DATA* const provider =
        valid_ ? WTHelperProvDataFromStateData(data_.hWVTStateData) : nullptr;
    const CRYPT_PROVIDER_SGNR* const signer =
        provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    const CERT_CHAIN_CONTEXT* const chain = signer ? signer->pChainContext : nullptr;
    if (!chain || (chain->TrustStatus.dwErrorStatus & ~kToleratedChainErrors) != 0 ||
        chain->cChain == 0 || chain->rgpChain[0]->cElement == 0) {
      return nullptr;
    }
    return chain->rgpChain[0]->rgpElement[0]->pCertContext;
  }

 private:
  LONG Ask(DWORD state_action) {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    data_.dwStateAction = state_action;
    return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data_);
  }

  WINTRUST_FILE_INFO file_;
  WINTRUST_DATA data_{};
  bool valid_ = false;
};

// The SHA-256 of the certificate in hexadecimal; empty on failure.
std::wstring Fingerprint(const CERT_CONTEXT& certificate) {
  platform::UniqueResource<HCRYPTPROV, ReleaseProvider> provider;
  std::array<BYTE, 32> digest;
  DWORD size = digest.size();
  if (!CryptAcquireContextW(provider.put(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
      !CryptHashCertificate(provider.get(), CALG_SHA_256, 0, certificate.pbCertEncoded,
                            certificate.cbCertEncoded, digest.data(), &size)) {
    return {};
  }
  std::string hex;
  for (const BYTE byte : digest) hex += ByteToHex(byte);
  return AnsiToWide(hex);
}

bool IsConfigured(const std::wstring& fingerprint, const settings::Overridable& certificate) {
  return !fingerprint.empty() &&
         EqualsIgnoreCase(fingerprint, ReplaceAll(settings::Get(certificate), L":", L""));
}

bool IsSignedBy(const std::wstring& path, HANDLE file, Signers signers) {
  const TrustVerdict verdict(path, file);
  const CERT_CONTEXT* const signer = verdict.TrustedSigner();
  if (!signer) return false;
  const std::wstring fingerprint = Fingerprint(*signer);
  return IsConfigured(fingerprint, settings::kPublisherCertificate) ||
         (signers == Signers::kPublisherOrPartner &&
          IsConfigured(fingerprint, settings::kPartnerCertificate));
}

}  // namespace

platform::UniqueFile OpenVerifiedFile(const std::wstring& path, Signers signers) {
  platform::UniqueFile file = platform::OpenForReading(path);
  if (file && !IsSignedBy(path, file.get(), signers)) file.reset();
  return file;
}

}  // namespace updater
