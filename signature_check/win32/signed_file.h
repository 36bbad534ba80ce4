// The verdict on a file's signature, given to a file that nobody can change meanwhile.
//
// A signature is taken when the system finds it valid for the file's contents and a chain built
// anew by the local machine's chain engine, for code signing, ends in a root of the machine's own
// "Root" or "AuthRoot" store: roots that the user trusts, which the user may have added, count for
// nothing. The chain may hold no certificate that the system knows to be revoked; a revocation
// server that cannot be reached refuses nothing.
#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "platform/unique_handle.h"
#include "signature_check/signer_rule.h"

namespace signature_check {

// Opens the file so that others can read it but neither write, rename nor delete it, and checks
// that its signature is valid and chains to a root of the machine, whoever signed it. Gives the
// open file, to be kept as long as what was checked must stay so, or an empty handle. A link, or a
// file with more than one name, is refused.
platform::UniqueFile OpenTrustedFile(const std::wstring& path);

// The same, and the signer must be one that a rule accepts. No rule, or only empty ones, take
// nobody.
platform::UniqueFile OpenFileSignedBy(const std::wstring& path,
                                      std::span<const SignerRule> signers);

// The same verdicts on the very file that a handle holds, read through it (from its start; the
// file position is left anywhere). The handle needs read access, and should share no write or
// delete access for as long as the verdict must stay true. `name` is the file's name, or a path
// that ends in it: its extension tells the system what kind of file it is, and nothing is opened
// by it.
bool IsTrustedFile(HANDLE file, const std::wstring& name);
bool IsFileSignedBy(HANDLE file, const std::wstring& name, std::span<const SignerRule> signers);

}  // namespace signature_check
