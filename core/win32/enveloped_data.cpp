/*
 * Decrypts enveloped messages with crypto libraries that are loaded at run time and called by
 * export name, so a missing library or function becomes an ordinary failure. Decode looks for the
 * outside pair in the configured folder or the program's own, and once both load their answer is
 * final. Otherwise Open prepares the message and certificate store, and the recipients are tried
 * in turn until one can decrypt. GetParameter and DecryptFor work on the handles that Open leaves
 * in the object, and Close gives them back.
 */
#include "core/win32/enveloped_data.h"

#include <ncrypt.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/owned_memory.h"

// Calls a system function by name, so that no program imports its library for this feature alone.
#define CALL_EXPORT(module, function, ...) \
  CallExport<decltype(&function)>(module, #function, __VA_ARGS__)

namespace {

constexpr int32_t kLongestPath = 0x8000;

// Read anew by each Decode, so a changed folder counts from the next call.
constinit const CKW_WideString* library_folder = nullptr;

struct ModuleUnloader {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleUnloader>;

template <class Function>
Function FindExport(HMODULE module, const char* name) {
  // A null module gives a null function, so callers need not check whether the library loaded.
  const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Gives 0, false or null when the function is missing.
template <class Function, class... Arguments>
auto CallExport(HMODULE module, const char* name, Arguments... arguments) {
  const auto function = FindExport<Function>(module, name);
  return function ? function(arguments...) : decltype(function(arguments...)){};
}

// By full path only: a library of that name elsewhere on the search path is not the one meant.
Module LoadFrom(const CKW_WideString& folder, CKW_WideStringView backslash_and_name) {
  const CKW_WideString path(folder, backslash_and_name);
  // An empty folder would leave a path that starts at the root of the current drive. With a folder
  // given, an empty path means that joining the two failed.
  if (folder.IsEmpty() || path.IsEmpty()) return nullptr;
  // The flag makes the search for the library's own dependencies begin in its folder instead of
  // the program's.
  return Module(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

Module LoadSystemLibrary(CKW_WideStringView backslash_and_name) {
  // Starts out empty, so that LoadFrom refuses the folder if the system call fails.
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return LoadFrom(folder, backslash_and_name);
}

CKW_WideString GetProgramFolder() {
  CKW_WideString path;
  if (wchar_t* buffer = path.GetBuffer(kLongestPath)) {
    path.ReleaseBuffer(static_cast<int32_t>(GetModuleFileNameW(nullptr, buffer, kLongestPath)));
  }
  // Cuts in front of the last backslash, because the names given to LoadFrom bring their own:
  // C:\App\run.exe becomes C:\App.
  return path.Left(path.ReverseFind(L'\\'));
}

bool DecodeWithLibrary(HMODULE library, std::span<const uint8_t> message, uint8_t* output,
                       uint32_t& length) {
  const auto decode = FindExport<int (*)(const uint8_t*, uint32_t, uint8_t**, uint32_t*)>(
      library, "DecodeRSAP7EnvelopedData");
  const auto release = FindExport<void (*)(void*)>(library, "CryptoFree");
  // Checked before decoding, since a result could not be freed without the release function.
  if (!decode || !release) return false;

  // Saved first, because the call overwrites length with the size of its result.
  const uint32_t capacity = length;
  uint8_t* result = nullptr;
  if (decode(message.data(), static_cast<uint32_t>(message.size()), &result, &length) != 0) {
    return false;
  }
  // From here on each return frees the result through the library that allocated it.
  const std::unique_ptr<uint8_t, decltype(release)> content(result, release);
  // The library allocates the content itself, so its length is held against the capacity before
  // the copy.
  if (!content || length == 0 || length > capacity) return false;
  std::copy_n(content.get(), length, output);
  return true;
}

// The private key of a recipient, if the store has one.
class RecipientKey {
 public:
  // Looks up the certificate by the recipient's issuer and serial number, then asks for its
  // private key. Failing at either step leaves the handle 0.
  RecipientKey(HMODULE crypt32, HCERTSTORE store, CERT_INFO* recipient)
      : crypt32_(crypt32),
        certificate_(CALL_EXPORT(crypt32, CertGetSubjectCertificateFromStore, store,
                                 X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, recipient)) {
    if (certificate_ &&
        !CALL_EXPORT(crypt32, CryptAcquireCertificatePrivateKey, certificate_,
                     CRYPT_ACQUIRE_ALLOW_NCRYPT_KEY_FLAG, nullptr, &handle_, &kind_, &is_owned_)) {
      handle_ = 0;
    }
  }
  // A copy would release the same key and certificate twice.
  RecipientKey(const RecipientKey&) = delete;
  RecipientKey& operator=(const RecipientKey&) = delete;

  ~RecipientKey() {
    // The system may lend a handle that it keeps itself; such a handle must not be released here.
    if (handle_ && is_owned_) ReleaseHandle();
    if (certificate_) CALL_EXPORT(crypt32_, CertFreeCertificateContext, certificate_);
  }

  // 0 when there is no key.
  HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle() const { return handle_; }
  DWORD kind() const { return kind_; }

 private:
  void ReleaseHandle() {
    // The flag used to acquire the key admits both CNG and CryptoAPI keys, and each kind has its
    // own release function.
    if (kind_ == CERT_NCRYPT_KEY_SPEC) {
      // The temporary module lives to the end of the statement, so the library stays loaded during
      // the call.
      CALL_EXPORT(LoadSystemLibrary(L"\\ncrypt.dll").get(), NCryptFreeObject, handle_);
    } else {
      CALL_EXPORT(LoadSystemLibrary(L"\\advapi32.dll").get(), CryptReleaseContext, handle_, 0);
    }
  }

  HMODULE crypt32_;
  PCCERT_CONTEXT certificate_;
  HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle_ = 0;
  DWORD kind_ = 0;
  BOOL is_owned_ = FALSE;
};

}  // namespace

// Constant initialization sets the pointer before any constructor of a static object can read or
// replace it.
constinit decltype(&DecodeEnvelopedData) enveloped_data_decoder = DecodeEnvelopedData;

const CKW_WideString* GetCryptoLibraryFolder() { return library_folder; }

void SetCryptoLibraryFolder(const CKW_WideString* folder) { library_folder = folder; }

bool DecodeEnvelopedData(const uint8_t* data, uint32_t size, uint8_t* output, uint32_t& length) {
  return CKW_EnvelopedDataDecoder().Decode(data, size, output, length);
}

bool CKW_EnvelopedDataDecoder::Decode(const uint8_t* data, uint32_t size, uint8_t* output,
                                      uint32_t& length) {
  if (!data || !output) return false;
  {
    const CKW_WideString folder = library_folder ? *library_folder : GetProgramFolder();
    // No function of this module is called, but it must load too. Declared first, it is unloaded
    // last.
    const Module base = LoadFrom(folder, L"\\jrsysCryptoDll.dll");
    const Module library = LoadFrom(folder, L"\\jrsysMSCryptoDll.dll");
    if (base && library) return DecodeWithLibrary(library.get(), {data, size}, output, length);
  }
  return DecodeWithCryptoApi({data, size}, output, length);
}

bool CKW_EnvelopedDataDecoder::DecodeWithCryptoApi(std::span<const uint8_t> message,
                                                   uint8_t* output, uint32_t& length) {
  DWORD recipients = 0;
  DWORD size = sizeof recipients;
  if (!Open(message) || !GetParameter(CMSG_RECIPIENT_COUNT_PARAM, 0, &recipients, size)) {
    return false;
  }
  for (DWORD recipient = 0; recipient < recipients; ++recipient) {
    // A recipient without a key here is passed over; the message may still be meant for another
    // one.
    if (!DecryptFor(recipient)) continue;
    // Goes in as the capacity and comes back as the content's length; the caller's length changes
    // only on success.
    size = length;
    // The message is already decrypted at this point, so a failure such as too small an output
    // ends the search.
    if (!GetParameter(CMSG_CONTENT_PARAM, 0, output, size)) return false;
    length = size;
    return true;
  }
  return false;
}

bool CKW_EnvelopedDataDecoder::Open(std::span<const uint8_t> message) {
  // Lets one decoder be used for several messages. After a failure below, Close still finds
  // whatever was opened.
  Close();
  if (!crypt32_) crypt32_ = LoadSystemLibrary(L"\\crypt32.dll").release();
  message_ =
      CALL_EXPORT(crypt32_, CryptMsgOpenToDecode, PKCS_7_ASN_ENCODING, 0, 0, 0, nullptr, nullptr);
  // TRUE marks the data as the last piece, as the message is passed whole.
  if (!message_ || !CALL_EXPORT(crypt32_, CryptMsgUpdate, message_, message.data(),
                                static_cast<DWORD>(message.size()), TRUE)) {
    return false;
  }
  store_ = CALL_EXPORT(crypt32_, CertOpenSystemStoreA, 0, "MY");
  return store_ != nullptr;
}

bool CKW_EnvelopedDataDecoder::GetParameter(DWORD kind, DWORD index, void* value, DWORD& size) {
  return CALL_EXPORT(crypt32_, CryptMsgGetParam, message_, kind, index, value, &size);
}

bool CKW_EnvelopedDataDecoder::DecryptFor(DWORD recipient) {
  DWORD size = 0;
  // A null buffer asks for the size. The block must be larger than a CERT_INFO, because the data
  // its pointers refer to follows in the same block.
  if (!GetParameter(CMSG_RECIPIENT_INFO_PARAM, recipient, nullptr, size)) return false;
  const KW_UniquePtr<CERT_INFO> identity(static_cast<CERT_INFO*>(KW_Alloc(size, 1)));
  if (!identity || !GetParameter(CMSG_RECIPIENT_INFO_PARAM, recipient, identity.get(), size)) {
    return false;
  }

  // Lives until the function returns, so the key handle is valid throughout the decryption.
  const RecipientKey key(crypt32_, store_, identity.get());
  if (!key.handle()) return false;
  CMSG_CTRL_DECRYPT_PARA request = {};
  request.cbSize = sizeof request;
  request.hCryptProv = key.handle();
  request.dwKeySpec = key.kind();
  request.dwRecipientIndex = recipient;
  return CALL_EXPORT(crypt32_, CryptMsgControl, message_, 0, CMSG_CTRL_DECRYPT, &request);
}

void CKW_EnvelopedDataDecoder::Close() {
  // Setting the handles to null makes a second Close harmless, as when the destructor follows
  // Open's own call.
  if (message_) CALL_EXPORT(crypt32_, CryptMsgClose, std::exchange(message_, nullptr));
  if (store_) CALL_EXPORT(crypt32_, CertCloseStore, std::exchange(store_, nullptr), 0);
}
