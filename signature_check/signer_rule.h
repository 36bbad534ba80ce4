// Who may have signed a file. A publisher is known by the name in its certificates, so that a
// renewed certificate is taken with no change on the machine, or by the fingerprints of certain
// certificates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace signature_check {

// What a signature that the system trusts says about its signer.
struct SignerFacts {
  std::wstring subject;      // the common name of the signing certificate
  std::wstring issuer;       // the common name of the authority that issued it
  std::wstring fingerprint;  // the SHA-256 of the signing certificate, in hexadecimal
};

struct SignerRule {
  // The common name that the signing certificate must have; empty takes no name.
  std::wstring subject;
  // The common name of the authority that must have issued it; empty takes any that the system
  // trusts.
  std::wstring issuer;
  // Certificates taken whatever their names, as upper-case hexadecimal without separators.
  std::vector<std::wstring> fingerprints;

  // From setting texts. Fingerprints are separated by blanks, commas or semicolons, and may have
  // colons between their bytes.
  static SignerRule FromSettings(std::wstring_view subject, std::wstring_view issuer,
                                 std::wstring_view fingerprints);

  // True when the rule takes nobody.
  bool IsEmpty() const { return subject.empty() && fingerprints.empty(); }
  bool Accepts(const SignerFacts& signer) const;
};

}  // namespace signature_check
