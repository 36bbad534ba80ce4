// Runs in the folder that with_envelopes.py has filled.
#include "core/win32/enveloped_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/places.h"

namespace {

const uint8_t* Bytes(const std::string& text) { return CKW_ByteStringView(text).Bytes().data(); }

std::optional<std::string> Decode(const std::string& message, uint32_t capacity) {
  std::string content(capacity + 1, '!');
  uint32_t length = capacity;
  const bool decoded = enveloped_data_decoder(Bytes(message), static_cast<uint32_t>(message.size()),
                                              reinterpret_cast<uint8_t*>(content.data()), length);
  EXPECT_EQ(content.back(), '!') << "written past the capacity";
  if (!decoded) return std::nullopt;
  return content.substr(0, length);
}

class EnvelopedData : public testing::Test {
 protected:
  // Puts the recipient's certificate into the personal store, with its private key.
  static void SetUpTestSuite() {
    static wchar_t container[] = L"recipient";
    const std::string blob = test::ReadBytes("recipient.blob");
    HCRYPTPROV provider = 0;
    HCRYPTKEY key = 0;
    ASSERT_TRUE(
        CryptAcquireContextW(&provider, container, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET));
    ASSERT_TRUE(CryptImportKey(provider, Bytes(blob), blob.size(), 0, 0, &key));
    CryptDestroyKey(key);
    CryptReleaseContext(provider, 0);

    const std::string encoded = test::ReadBytes("recipient.der");
    const HCERTSTORE store = CertOpenSystemStoreW(0, L"MY");
    PCCERT_CONTEXT certificate = nullptr;
    ASSERT_TRUE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, Bytes(encoded),
                                                 encoded.size(), CERT_STORE_ADD_NEW, &certificate));
    const CRYPT_KEY_PROV_INFO place = {
        .pwszContainerName = container, .dwProvType = PROV_RSA_FULL, .dwKeySpec = AT_KEYEXCHANGE};
    ASSERT_TRUE(
        CertSetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, 0, &place));
    CertFreeCertificateContext(certificate);
    CertCloseStore(store, 0);
  }

  ~EnvelopedData() override { SetCryptoLibraryFolder(nullptr); }

  void InstallOutsideLibrary(const char* name) {
    std::filesystem::copy_file(test::BinFolder() / "standin_crypto_library.dll", folder_ / name);
    SetCryptoLibraryFolder(&folder_name_);
  }

  const std::string message_ = test::ReadBytes("for_both.p7m");
  const std::string content_ = test::ReadBytes("content");

 private:
  const test::ScratchFolder folder_;
  const CKW_WideString folder_name_ = folder_.path().c_str();
};

TEST_F(EnvelopedData, DecryptsForTheRecipientWhoseKeyIsInTheStore) {
  EXPECT_EQ(Decode(message_, 100), content_);
  EXPECT_EQ(Decode(message_, 4096), content_);
  EXPECT_EQ(Decode(message_, 99), std::nullopt);
  EXPECT_EQ(Decode(test::ReadBytes("for_other.p7m"), 100), std::nullopt);
  EXPECT_EQ(Decode(message_.substr(0, 200), 100), std::nullopt);
}

TEST_F(EnvelopedData, LetsTheOutsideLibrariesDecideOnlyWhenBothAreThere) {
  InstallOutsideLibrary("jrsysMSCryptoDll.dll");
  EXPECT_EQ(Decode(message_, 100), content_);

  InstallOutsideLibrary("jrsysCryptoDll.dll");
  EXPECT_EQ(Decode(message_, 100), std::nullopt);
  EXPECT_EQ(Decode("abc", 3), "cba");
  EXPECT_EQ(Decode("abc", 2), std::nullopt);
  EXPECT_EQ(Decode("", 2), std::nullopt);
  EXPECT_EQ(GetModuleHandleW(L"jrsysCryptoDll.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"jrsysMSCryptoDll.dll"), nullptr);
}

}  // namespace
