/*
 * Turns setting texts into lists of normalized fingerprints and matches a signer's facts against
 * them. Listed entries are normalized once, in FromSettings, and found ones at each comparison, so
 * plain string equality decides. Lists filled in by other means must already be upper case and
 * without colons.
 */
#include "signature_check/signer_rule.h"

#include <algorithm>

namespace signature_check {
namespace {

constexpr std::wstring_view kFingerprintSeparators = L" \t\r\n,;";

wchar_t ToUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

// "ab:cd" becomes "ABCD". Neither digits nor length are checked, so other text stays as an entry.
std::wstring NormalFingerprint(std::wstring_view text) {
  std::wstring normal;
  for (const wchar_t c : text) {
    if (c != L':') normal += ToUpper(c);
  }
  return normal;
}

std::vector<std::wstring> FingerprintList(std::wstring_view text) {
  std::vector<std::wstring> list;
  size_t start = 0;
  while ((start = text.find_first_not_of(kFingerprintSeparators, start)) != text.npos) {
    // For the last entry the search gives npos; capping it at the text's size lets the next search
    // end the loop.
    const size_t end = std::min(text.find_first_of(kFingerprintSeparators, start), text.size());
    list.push_back(NormalFingerprint(text.substr(start, end - start)));
    start = end;
  }
  return list;
}

bool AnyListed(const std::vector<std::wstring>& listed, const std::vector<std::wstring>& found) {
  return std::ranges::any_of(found, [&](const std::wstring& fingerprint) {
    const std::wstring normal = NormalFingerprint(fingerprint);
    // A failed hash is empty, and so is a listed ":" once normalized; the two must not match.
    return !normal.empty() && std::ranges::find(listed, normal) != listed.end();
  });
}

}  // namespace

SignerRule SignerRule::FromSettings(std::wstring_view subject, std::wstring_view authorities,
                                    std::wstring_view fingerprints) {
  return {.subject = std::wstring(subject),
          .authorities = FingerprintList(authorities),
          .fingerprints = FingerprintList(fingerprints)};
}

bool SignerRule::Accepts(const SignerFacts& signer) const {
  // A name is compared exactly: authorities issue names as they were registered.
  if (!subject.empty() && signer.subject == subject &&
      (authorities.empty() || AnyListed(authorities, signer.authority))) {
    return true;
  }
  return AnyListed(fingerprints, {signer.fingerprint});
}

}  // namespace signature_check
