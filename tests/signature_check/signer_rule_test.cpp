#include "signature_check/signer_rule.h"

#include <gtest/gtest.h>

#include <tuple>

namespace signature_check {
namespace {

constexpr wchar_t kFingerprint[] =
    L"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";

TEST(SignerRule, ReadsFingerprintsAsTheSettingsMayWriteThem) {
  const SignerRule rule = SignerRule::FromSettings(
      L"", L"",
      L" 9f:86:d0:81:88:4c:7d:65:9a:2f:ea:a0:c5:5a:d0:15:a3:bf:4f:1b:2b:0b:82:2c:d1:5d:6c:"
      L"15:b0:f0:0a:08,\tAB;;cd\r\n");
  EXPECT_EQ(rule.fingerprints, (std::vector<std::wstring>{kFingerprint, L"AB", L"CD"}));
  EXPECT_FALSE(rule.IsEmpty());
  EXPECT_TRUE(SignerRule::FromSettings(L"", L"Authority", L" ,; ").IsEmpty());
}

TEST(SignerRule, TakesTheNameUnderItsAuthorityOrACertificate) {
  const SignerRule anywhere = SignerRule::FromSettings(L"Velmo", L"", L"");
  const SignerRule narrowed = SignerRule::FromSettings(L"Velmo", L"Authority", L"");
  const SignerRule listed = SignerRule::FromSettings(L"", L"", kFingerprint);
  const SignerRule nobody;
  const std::tuple<SignerFacts, bool, bool, bool> cases[] = {
      // signer; taken anywhere, narrowed, listed
      {{L"Velmo", L"Authority", L"00"}, true, true, false},
      {{L"Velmo", L"Another authority", L"00"}, true, false, false},
      {{L"velmo", L"Authority", L"00"}, false, false, false},
      {{L"Velmo Ltd", L"Authority", L"00"}, false, false, false},
      {{L"", L"", L""}, false, false, false},
      {{L"Other", L"Authority",
        L"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"},
       false,
       false,
       true},
  };
  for (const auto& [signer, in_anywhere, in_narrowed, in_listed] : cases) {
    SCOPED_TRACE(testing::PrintToString(signer.subject + L'/' + signer.issuer));
    EXPECT_EQ(anywhere.Accepts(signer), in_anywhere);
    EXPECT_EQ(narrowed.Accepts(signer), in_narrowed);
    EXPECT_EQ(listed.Accepts(signer), in_listed);
    EXPECT_FALSE(nobody.Accepts(signer));
  }
}

}  // namespace
}  // namespace signature_check
