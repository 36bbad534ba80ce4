#include "signature_check/signer_rule.h"

#include <algorithm>

namespace signature_check {
namespace {

constexpr std::wstring_view kFingerprintSeparators = L" \t\r\n,;";

wchar_t ToUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

std::wstring NormalFingerprint(std::wstring_view text) {
  std::wstring normal;
  for (const wchar_t c : text) {
    if (c != L':') normal += ToUpper(c);
  }
  return normal;
}

}  // namespace

SignerRule SignerRule::FromSettings(std::wstring_view subject, std::wstring_view issuer,
                                    std::wstring_view fingerprints) {
  SignerRule rule{.subject = std::wstring(subject), .issuer = std::wstring(issuer)};
  size_t start = 0;
  while ((start = fingerprints.find_first_not_of(kFingerprintSeparators, start)) !=
         fingerprints.npos) {
    const size_t end =
        std::min(fingerprints.find_first_of(kFingerprintSeparators, start), fingerprints.size());
    rule.fingerprints.push_back(NormalFingerprint(fingerprints.substr(start, end - start)));
    start = end;
  }
  return rule;
}

bool SignerRule::Accepts(const SignerFacts& signer) const {
  // A name is compared exactly: authorities issue names as they were registered.
  if (!subject.empty() && signer.subject == subject &&
      (issuer.empty() || signer.issuer == issuer)) {
    return true;
  }
  const std::wstring fingerprint = NormalFingerprint(signer.fingerprint);
  return !fingerprint.empty() && std::ranges::find(fingerprints, fingerprint) != fingerprints.end();
}

}  // namespace signature_check
