// The verdict on a file's signature, given to a file that nobody can change meanwhile.
//
// What is checked, and nothing more:
// - The system finds the file's Authenticode signature valid for its contents.
// - The local machine's chain engine, never the user's, builds a chain anew from the signing
//   certificate, with the certificates that the signature carries, at the time of its time stamp
//   when a signer of that time stamp chains the same way to a root of the machine for time
//   stamping, and now otherwise. Every certificate in it must allow code signing, and the chain
//   must have no fault (time, signature, constraints, usage, an untrusted or distrusted root) but
//   for revocation that could not be told, and end in a root that the machine's own "Root" or
//   "AuthRoot" store holds: a root that only the user trusts, and the user may have added, counts
//   for nothing.
// - Every certificate but the root is looked up on the revocation lists and responders that it
//   names, for 15 seconds in all: one that is known to be revoked refuses; a server that cannot be
//   reached, or a certificate that names none, refuses nothing.
// - With rules, one of them accepts the signer as that chain shows it (signer_rule.h).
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
