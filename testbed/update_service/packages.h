// Update packages and their contents, made by tools that are not the product's.
#pragma once

#include <string>
#include <vector>

namespace stand_in {

enum class Signer {
  kPublisher,
  kPartner,
  kOther,     // of the trusted authority, but named by no setting
  kStranger,  // of an unknown authority
  kNobody,
};

// The value for a certificate setting.
std::wstring Fingerprint(Signer signer);

// A program that records how it was started; see setup_runs.h.
std::string SetupProgram(Signer signer = Signer::kPublisher);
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
