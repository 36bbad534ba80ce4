#include "signature_check/signer_rule.h"

#include <gtest/gtest.h>

#include <tuple>

namespace signature_check {
namespace {

constexpr wchar_t kFingerprint[] =
    L"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
constexpr wchar_t kAuthority[] =
    L"60303AE22B998861BCE3B28F33EEC1BE758A213C86C93C076DBE9F558C11C752";
constexpr wchar_t kAuthorityKey[] =
    L"FD61A03AF4F77D870FC21E05E7E80678095C92D808CFB3B5C279EE04C74ACA13";

TEST(SignerRule, ReadsFingerprintsAsTheSettingsMayWriteThem) {
  const SignerRule rule = SignerRule::FromSettings(
      L"", L"fd61a03af4f77d870fc21e05e7e80678095c92d808cfb3b5c279ee04c74aca13 ; 60:30",
      L" 9f:86:d0:81:88:4c:7d:65:9a:2f:ea:a0:c5:5a:d0:15:a3:bf:4f:1b:2b:0b:82:2c:d1:5d:6c:"
      L"15:b0:f0:0a:08,\tAB;;cd\r\n");
  EXPECT_EQ(rule.fingerprints, (std::vector<std::wstring>{kFingerprint, L"AB", L"CD"}));
  EXPECT_EQ(rule.authorities, (std::vector<std::wstring>{kAuthorityKey, L"6030"}));
  EXPECT_FALSE(rule.IsEmpty());
  EXPECT_TRUE(SignerRule::FromSettings(L"", kAuthority, L" ,; ").IsEmpty());
}

TEST(SignerRule, TakesTheNameUnderAnAuthorityKnownByItsKeyOrACertificate) {
  const SignerRule anywhere = SignerRule::FromSettings(L"Velmo", L"", L"");
  const SignerRule by_certificate = SignerRule::FromSettings(L"Velmo", kAuthority, L"");
  const SignerRule by_key =
      SignerRule::FromSettings(L"Velmo", L"AB, " + std::wstring(kAuthorityKey), L"");
  // A setting that still names the authority the way that anyone can.
  const SignerRule by_name = SignerRule::FromSettings(L"Velmo", L"Authority", L"");
  const SignerRule listed = SignerRule::FromSettings(L"", L"", kFingerprint);
  const SignerRule nobody;
  const std::vector<std::wstring> authority = {kAuthority, kAuthorityKey};
  const std::vector<std::wstring> look_alike = {L"00", L"11"};
  const std::tuple<SignerFacts, bool, bool, bool, bool> cases[] = {
      // signer; taken anywhere, under the authority's certificate, under its key, listed
      {{L"Velmo", L"00", authority}, true, true, true, false},
      {{L"Velmo", L"00", {L"60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752"}},
       true,
       true,
       false,
       false},
      {{L"Velmo", L"00", look_alike}, true, false, false, false},
      {{L"Velmo", L"00", {}}, true, false, false, false},
      {{L"velmo", L"00", authority}, false, false, false, false},
      {{L"Velmo Ltd", L"00", authority}, false, false, false, false},
      {{L"", L"", {}}, false, false, false, false},
      {{L"Other", L"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", look_alike},
       false,
       false,
       false,
       true},
  };
  for (const auto& [signer, in_anywhere, under_certificate, under_key, in_listed] : cases) {
    SCOPED_TRACE(testing::PrintToString(signer.subject + L'/' +
                                        (signer.authority.empty() ? L"" : signer.authority[0])));
    EXPECT_EQ(anywhere.Accepts(signer), in_anywhere);
    EXPECT_EQ(by_certificate.Accepts(signer), under_certificate);
    EXPECT_EQ(by_key.Accepts(signer), under_key);
    EXPECT_FALSE(by_name.Accepts(signer));
    EXPECT_EQ(listed.Accepts(signer), in_listed);
    EXPECT_FALSE(nobody.Accepts(signer));
  }
}

}  // namespace
}  // namespace signature_check
