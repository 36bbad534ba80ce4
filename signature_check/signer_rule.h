// Who may have signed a file. A publisher is known by the name in its certificates, so that a
// renewed certificate is taken with no change on the machine, or by the fingerprints of certain
// certificates. An authority is never known by its name, which anyone may give to an authority of
// their own: only by the fingerprint of its certificate or of its public key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace signature_check {

// What a signature that the machine trusts says about its signer. Fingerprints are SHA-256 digests
// in hexadecimal.
struct SignerFacts {
  std::wstring subject;      // the common name of the signing certificate
  std::wstring fingerprint;  // of the signing certificate
  // Of the certificate of the authority that issued it, and of that authority's public key (the
  // DER encoding of its SubjectPublicKeyInfo).
  std::vector<std::wstring> authority;
};

struct SignerRule {
  // The common name that the signing certificate must have; empty takes no name.
  std::wstring subject;
  // Fingerprints of the authority that must have issued a certificate taken by its name, of its
  // certificate or of its public key; empty takes any authority that the machine trusts. Text that
  // is no fingerprint of the signer's authority takes none.
  std::vector<std::wstring> authorities;
  // Certificates taken whatever their names and authorities.
  std::vector<std::wstring> fingerprints;

  // From setting texts. Fingerprints are separated by blanks, commas or semicolons, and may have
  // colons between their bytes; any case is taken.
  static SignerRule FromSettings(std::wstring_view subject, std::wstring_view authorities,
                                 std::wstring_view fingerprints);

  // True when the rule takes nobody.
  bool IsEmpty() const { return subject.empty() && fingerprints.empty(); }
  bool Accepts(const SignerFacts& signer) const;
};

}  // namespace signature_check
