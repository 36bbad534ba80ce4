// The system's verdict on a file's signature, given to a file that nobody can change meanwhile.
#pragma once

#include <span>
#include <string>

#include "platform/unique_handle.h"
#include "signature_check/signer_rule.h"

namespace signature_check {

// Opens the file so that others can read it but neither write, rename nor delete it, and checks
// that its signature is valid and chains to an authority that the system trusts, whoever signed
// it. Gives the open file, to be kept as long as what was checked must stay so, or an empty handle.
platform::UniqueFile OpenTrustedFile(const std::wstring& path);

// The same, and the signer must be one that a rule accepts. No rule, or only empty ones, take
// nobody.
platform::UniqueFile OpenFileSignedBy(const std::wstring& path,
                                      std::span<const SignerRule> signers);

}  // namespace signature_check
