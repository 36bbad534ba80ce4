// For the retrieval timeout of the chain parameters, before anything includes the header.
#define CERT_CHAIN_PARA_HAS_EXTRA_FIELDS
#include "signature_check/win32/signed_file.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/library_search.h"
#include "platform/paths.h"

namespace signature_check {
namespace {

// A revocation server that cannot be reached, or a certificate that names none, says nothing
// about the chain. A certificate known to be revoked sets CERT_TRUST_IS_REVOKED, which refuses.
constexpr DWORD kToleratedChainErrors =
    CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION;
// For all revocation look-ups of one chain together.
constexpr DWORD kRevocationPatience = 15'000;
// The stores of the roots that the machine trusts; only administrators and the system change them.
constexpr const wchar_t* kMachineRootStores[] = {L"Root", L"AuthRoot"};

// Neither library is among the system's known ones, and programs that run elevated must not let
// the loader search for them: both come from the system folder, when first needed.
struct TrustFunctions {
  TrustFunctions() {
    const HMODULE trust = platform::LoadSystemLibrary(L"wintrust.dll");
    const HMODULE certificates = platform::LoadSystemLibrary(L"crypt32.dll");
    loaded = platform::FindFunction(trust, "WinVerifyTrust", verify) &&
             platform::FindFunction(trust, "WTHelperProvDataFromStateData", provider_data) &&
             platform::FindFunction(trust, "WTHelperGetProvSignerFromChain", signer) &&
             platform::FindFunction(certificates, "CertGetNameStringW", name_of) &&
             platform::FindFunction(certificates, "CertGetCertificateChain", build_chain) &&
             platform::FindFunction(certificates, "CertFreeCertificateChain", free_chain) &&
             platform::FindFunction(certificates, "CertOpenStore", open_store) &&
             platform::FindFunction(certificates, "CertCloseStore", close_store) &&
             platform::FindFunction(certificates, "CertFindCertificateInStore", find) &&
             platform::FindFunction(certificates, "CertFreeCertificateContext", free_found) &&
             platform::FindFunction(certificates, "CertAddCertificateContextToStore", add) &&
             platform::FindFunction(certificates, "CryptEncodeObject", encode);
  }

  bool loaded = false;
  decltype(&WinVerifyTrust) verify = nullptr;
  decltype(&WTHelperProvDataFromStateData) provider_data = nullptr;
  decltype(&WTHelperGetProvSignerFromChain) signer = nullptr;
  decltype(&CertGetNameStringW) name_of = nullptr;
  decltype(&CertGetCertificateChain) build_chain = nullptr;
  decltype(&CertFreeCertificateChain) free_chain = nullptr;
  decltype(&CertOpenStore) open_store = nullptr;
  decltype(&CertCloseStore) close_store = nullptr;
  decltype(&CertFindCertificateInStore) find = nullptr;
  decltype(&CertFreeCertificateContext) free_found = nullptr;
  decltype(&CertAddCertificateContextToStore) add = nullptr;
  decltype(&CryptEncodeObject) encode = nullptr;
};

const TrustFunctions& Functions() {
  static const TrustFunctions functions;
  return functions;
}

void CloseStore(HCERTSTORE store) { Functions().close_store(store, 0); }
void FreeChain(const CERT_CHAIN_CONTEXT* chain) { Functions().free_chain(chain); }
void FreeFound(const CERT_CONTEXT* certificate) { Functions().free_found(certificate); }
using UniqueStore = platform::UniqueResource<HCERTSTORE, CloseStore>;
using UniqueChain = platform::UniqueResource<const CERT_CHAIN_CONTEXT*, FreeChain>;
using UniqueFound = platform::UniqueResource<const CERT_CONTEXT*, FreeFound>;

// The system's verdict on the file's contents, which keeps what it found alive.
class SignatureVerdict {
 public:
  SignatureVerdict(HANDLE file, const std::wstring& name)
      : file_{.cbStruct = sizeof(file_), .pcwszFilePath = name.c_str(), .hFile = file} {
    data_.cbStruct = sizeof(data_);
    data_.dwUIChoice = WTD_UI_NONE;
    // The machine's chain below checks revocation; the verdict here is on the signature.
    data_.fdwRevocationChecks = WTD_REVOKE_NONE;
    data_.dwUnionChoice = WTD_CHOICE_FILE;
    data_.pFile = &file_;
    valid_ = Ask(WTD_STATEACTION_VERIFY) == ERROR_SUCCESS;
  }
  SignatureVerdict(const SignatureVerdict&) = delete;
  SignatureVerdict& operator=(const SignatureVerdict&) = delete;
  ~SignatureVerdict() { Ask(WTD_STATEACTION_CLOSE); }

  // The first signer of a valid signature, else null. Whatever chain the system built for it
  // here was built with the caller's own engine, so it is not looked at.
  const CRYPT_PROVIDER_SGNR* Signer() const {
    return provider() ? Functions().signer(provider(), 0, FALSE, 0) : nullptr;
  }
  // The certificates that the signature carries, which may complete a chain.
  UniqueStore CarriedCertificates() const {
    CRYPT_PROVIDER_DATA* const data = provider();
    if (!data || !data->hMsg) return {};
    return UniqueStore(Functions().open_store(
        CERT_STORE_PROV_MSG, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, 0, data->hMsg));
  }

 private:
  CRYPT_PROVIDER_DATA* provider() const {
    return valid_ ? Functions().provider_data(data_.hWVTStateData) : nullptr;
  }

  LONG Ask(DWORD state_action) {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    data_.dwStateAction = state_action;
    return Functions().verify(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data_);
  }

  WINTRUST_FILE_INFO file_;
  WINTRUST_DATA data_{};
  bool valid_ = false;
};

// The chain from the certificate to a root, built by the local machine's engine for the usage (code
// signing, or time stamping) at the time `as_of`, or now when that is null; null when it has any
// fault but the tolerated ones, or ends in a root that the machine's own stores do not hold.
UniqueChain MachineChain(const CERT_CONTEXT& certificate, const FILETIME* as_of, HCERTSTORE carried,
                         const char* usage = szOID_PKIX_KP_CODE_SIGNING) {
  LPSTR usages[] = {const_cast<char*>(usage)};
  CERT_CHAIN_PARA parameters{
      .cbSize = sizeof(parameters),
      .RequestedUsage = {.dwType = USAGE_MATCH_TYPE_AND,
                         .Usage = {.cUsageIdentifier = 1, .rgpszUsageIdentifier = usages}},
      .dwUrlRetrievalTimeout = kRevocationPatience};
  UniqueChain chain;
  const CERT_CHAIN_CONTEXT* built = nullptr;
  if (!Functions().build_chain(HCCE_LOCAL_MACHINE, &certificate, const_cast<FILETIME*>(as_of),
                               carried, &parameters,
                               CERT_CHAIN_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT |
                                   CERT_CHAIN_REVOCATION_ACCUMULATIVE_TIMEOUT,
                               nullptr, &built)) {
    return {};
  }
  chain.reset(built);
  // One simple chain: no trust list joins others to it.
  if ((built->TrustStatus.dwErrorStatus & ~kToleratedChainErrors) != 0 || built->cChain != 1 ||
      built->rgpChain[0]->cElement == 0) {
    return {};
  }
  const CERT_SIMPLE_CHAIN& simple = *built->rgpChain[0];
  const CERT_CONTEXT* const root = simple.rgpElement[simple.cElement - 1]->pCertContext;
  // The engine of the machine trusts only these stores, but it is asked again so that no engine
  // that mixes in the user's roots can pass one.
  const bool machine_root = std::ranges::any_of(kMachineRootStores, [&](const wchar_t* name) {
    const UniqueStore store(Functions().open_store(
        CERT_STORE_PROV_SYSTEM_W, 0, 0,
        CERT_SYSTEM_STORE_LOCAL_MACHINE | CERT_STORE_READONLY_FLAG | CERT_STORE_OPEN_EXISTING_FLAG,
        name));
    return store && UniqueFound(Functions().find(store.get(), X509_ASN_ENCODING, 0,
                                                 CERT_FIND_EXISTING, root, nullptr));
  });
  if (!machine_root) return {};
  return chain;
}

// The certificates that the system found for a signer, which may complete its chain; they are
// trusted for nothing by that.
UniqueStore FoundCertificates(const CRYPT_PROVIDER_SGNR& signer) {
  UniqueStore found(Functions().open_store(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
  for (DWORD index = 0; found && index < signer.csCertChain; ++index) {
    if (const CERT_CONTEXT* const certificate = signer.pasCertChain[index].pCert) {
      Functions().add(found.get(), certificate, CERT_STORE_ADD_USE_EXISTING, nullptr);
    }
  }
  return found;
}

// The time at which the signature is judged: that of its time stamp, when one of the time stamp's
// signers chains to a root of the machine for time stamping at that time; else now (null). The
// time stamp's own verdict came from the caller's engine, which takes the user's roots too, and a
// time stamp that anyone could make would let a certificate that has expired or been revoked pass.
const FILETIME* StampedTime(const CRYPT_PROVIDER_SGNR& signer) {
  const FILETIME& as_of = signer.sftVerifyAsOf;
  if (!as_of.dwLowDateTime && !as_of.dwHighDateTime) return nullptr;
  for (DWORD index = 0; index < signer.csCounterSigners; ++index) {
    const CRYPT_PROVIDER_SGNR& stamp = signer.pasCounterSigners[index];
    if (stamp.csCertChain == 0 || !stamp.pasCertChain[0].pCert) continue;
    const UniqueStore found = FoundCertificates(stamp);
    if (MachineChain(*stamp.pasCertChain[0].pCert, &as_of, found.get(),
                     szOID_PKIX_KP_TIMESTAMP_SIGNING)) {
      return &as_of;
    }
  }
  return nullptr;
}

void ReleaseProvider(HCRYPTPROV provider) { CryptReleaseContext(provider, 0); }
void DestroyHash(HCRYPTHASH hash) { CryptDestroyHash(hash); }

// The SHA-256 of the bytes in hexadecimal; empty on failure.
std::wstring Fingerprint(const BYTE* bytes, DWORD size) {
  platform::UniqueResource<HCRYPTPROV, ReleaseProvider> provider;
  platform::UniqueResource<HCRYPTHASH, DestroyHash> hash;
  std::array<BYTE, 32> digest;
  DWORD digest_size = digest.size();
  if (!CryptAcquireContextW(provider.put(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
      !CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, hash.put()) ||
      !CryptHashData(hash.get(), bytes, size, 0) ||
      !CryptGetHashParam(hash.get(), HP_HASHVAL, digest.data(), &digest_size, 0) ||
      digest_size != digest.size()) {
    return {};
  }
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring hex;
  for (const BYTE byte : digest) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

std::wstring CertificateFingerprint(const CERT_CONTEXT& certificate) {
  return Fingerprint(certificate.pbCertEncoded, certificate.cbCertEncoded);
}

// Of the DER encoding of the certificate's SubjectPublicKeyInfo, as key pins are made.
std::wstring KeyFingerprint(const CERT_CONTEXT& certificate) {
  const CERT_PUBLIC_KEY_INFO* const key = &certificate.pCertInfo->SubjectPublicKeyInfo;
  DWORD size = 0;
  if (!Functions().encode(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, key, nullptr, &size)) return {};
  std::vector<BYTE> encoded(size);
  if (!Functions().encode(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, key, encoded.data(), &size)) {
    return {};
  }
  return Fingerprint(encoded.data(), size);
}

std::wstring CommonName(const CERT_CONTEXT& certificate) {
  auto* const name_of = Functions().name_of;
  const auto type = const_cast<char*>(szOID_COMMON_NAME);
  const DWORD length = name_of(&certificate, CERT_NAME_ATTR_TYPE, 0, type, nullptr, 0);
  std::wstring name(length, L'\0');
  if (length <= 1 ||
      name_of(&certificate, CERT_NAME_ATTR_TYPE, 0, type, name.data(), length) != length) {
    return {};
  }
  name.pop_back();
  return name;
}

// The signer is the chain's first certificate; its authority the next one, or the signer itself
// when it is a root.
SignerFacts FactsOf(const CERT_SIMPLE_CHAIN& chain) {
  const CERT_CONTEXT& signer = *chain.rgpElement[0]->pCertContext;
  const CERT_CONTEXT& authority =
      *chain.rgpElement[std::min<DWORD>(1, chain.cElement - 1)]->pCertContext;
  return {.subject = CommonName(signer),
          .fingerprint = CertificateFingerprint(signer),
          .authority = {CertificateFingerprint(authority), KeyFingerprint(authority)}};
}

// What signed_file.h lists, in that order.
bool IsTrusted(HANDLE file, const std::wstring& name, std::span<const SignerRule>* signers) {
  if (!Functions().loaded) return false;
  const SignatureVerdict verdict(file, name);
  const CRYPT_PROVIDER_SGNR* const signer = verdict.Signer();
  const CERT_CHAIN_CONTEXT* const found = signer ? signer->pChainContext : nullptr;
  if (!found || found->cChain == 0 || found->rgpChain[0]->cElement == 0) return false;
  const UniqueStore carried = verdict.CarriedCertificates();
  const UniqueChain chain = MachineChain(*found->rgpChain[0]->rgpElement[0]->pCertContext,
                                         StampedTime(*signer), carried.get());
  if (!chain) return false;
  if (!signers) return true;
  const SignerFacts facts = FactsOf(*chain.get()->rgpChain[0]);
  return std::ranges::any_of(*signers, [&](const SignerRule& rule) { return rule.Accepts(facts); });
}

// The file itself, never what a link at its name leads to, and one with a single name: another
// name could lie in a folder that someone else can change. The folder that holds it is not opened,
// so a caller may hold that folder in any way. A system that follows a link although asked not to
// shows itself by a handle whose name ends otherwise.
platform::UniqueFile OpenPlainFileAt(const std::wstring& path) {
  const std::wstring full = platform::GetAbsolutePath(path);
  platform::UniqueFile file(CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION facts;
  if (!file || !GetFileInformationByHandle(file.get(), &facts) ||
      (facts.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
      facts.nNumberOfLinks != 1) {
    return {};
  }
  std::wstring held(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file.get(), held.data(), held.size(), FILE_NAME_OPENED);
  if (length >= held.size()) {
    held.resize(length);
    length = GetFinalPathNameByHandleW(file.get(), held.data(), held.size(), FILE_NAME_OPENED);
  }
  held.resize(length < held.size() ? length : 0);
  const std::wstring name = L'\\' + platform::GetFileName(full);
  if (held.size() < name.size() ||
      CompareStringOrdinal(held.data() + held.size() - name.size(), name.size(), name.data(),
                           name.size(), TRUE) != CSTR_EQUAL) {
    return {};
  }
  return file;
}

platform::UniqueFile OpenChecked(const std::wstring& path, std::span<const SignerRule>* signers) {
  platform::UniqueFile file = OpenPlainFileAt(path);
  if (file && !IsTrusted(file.get(), path, signers)) file.reset();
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

bool IsTrustedFile(HANDLE file, const std::wstring& name) { return IsTrusted(file, name, nullptr); }

bool IsFileSignedBy(HANDLE file, const std::wstring& name, std::span<const SignerRule> signers) {
  return IsTrusted(file, name, &signers);
}

}  // namespace signature_check
