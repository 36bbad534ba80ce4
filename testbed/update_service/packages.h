// Update packages and their contents, made by tools that are not the product's.
#pragma once

#include <string>
#include <vector>

namespace stand_in {

// The settings name the publisher and the partner by these, under any authority that is trusted.
inline constexpr wchar_t kPublisherName[] = L"Velmo";
inline constexpr wchar_t kPartnerName[] = L"Partner maker";
// The authority of the publisher, the partner and of others.
inline constexpr wchar_t kTrustedAuthority[] = L"Test authority (trusted)";

enum class Signer {
  kPublisher,
  kRenewed,   // the publisher's next certificate, with a key of its own
  kImpostor,  // the publisher's name from another trusted authority
  kPartner,
  kOther,       // of the trusted authority, under a name that no setting has
  kStranger,    // the publisher's name from an unknown authority
  kUserRooted,  // the publisher's name under a root that only the user trusts
  // The publisher's name from an authority under another root that has the trusted one's name.
  kLookAlike,
  kWrongUse,   // of the trusted authority, for servers and not for code
  kRevoked,    // the publisher's name, on the revocation list of the trusted authority
  kUnchecked,  // the publisher's name, with a revocation list that cannot be fetched
  kNobody,
};

// Where the trusted authority's revocation list must be served for the certificates to find it,
// and the list, which has kRevoked on it.
inline constexpr char kRevocationListPath[] = "/revocation/trusted.crl";
std::string RevocationList();

// The value for a fingerprint setting.
std::wstring Fingerprint(Signer signer);
// The values for an authority setting that names the trusted authority: the fingerprint of its
// certificate, and of its public key.
std::wstring TrustedAuthorityFingerprint();
std::wstring TrustedAuthorityKeyFingerprint();
// The contents, signed by that signer.
std::string Sign(const std::string& contents, Signer signer);

// A Unix symbolic link at `name` to `target`, which Wine shows where Windows would have a symbolic
// link.
void MakeLink(const std::wstring& name, const std::wstring& target);
// Removes such a link, never what it leads to.
void RemoveLink(const std::wstring& name);

// A program that records how it was started; see setup_runs.h.
std::string SetupProgram(Signer signer = Signer::kPublisher);
// A cabinet with one file, as an installer package can keep its files outside itself.
std::string Cabinet(Signer signer = Signer::kPublisher);
// An installer package that records its properties; see setup_runs.h.
std::string InstallerPackage(Signer signer = Signer::kPublisher);

struct PackedFile {
  std::string name;
  std::string contents;
};

// A ".vzip" file.
std::string Pack(const std::vector<PackedFile>& files);

// A file that the package's "Setup.xml" lists.
struct SetupEntry {
  std::string name;
  std::string parameter;
  std::string contents = SetupProgram();
};

// A ".vzip" file with the entries, their "Setup.xml", and further files.
std::string PackUpdate(const std::vector<SetupEntry>& entries, std::vector<PackedFile> files = {});

}  // namespace stand_in
