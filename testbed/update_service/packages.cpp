/*
 * Turns each request for a certificate value, signed file, package or link into a message of
 * strings for Command(), whose far end does the real work. Results come from the first field of
 * the answer; the link calls ignore theirs. PackUpdate() only writes the list of entries and
 * leaves the archive to Pack().
 */
#include "testbed/update_service/packages.h"

#include "platform/text.h"
#include "testbed/update_service/control_channel.h"

namespace stand_in {
namespace {

// In the order of the enumeration.
constexpr const char* kSignerNames[] = {"publisher", "renewed",  "impostor",    "partner",
                                        "other",     "stranger", "user-rooted", "look-alike",
                                        "server",    "revoked",  "unchecked",   ""};
constexpr char kTrustedAuthorityName[] = "trusted";

// The signer's number is the index into kSignerNames, so the table and the enumeration must change
// together: kWrongUse is 8 and sends "server". An answer without fields makes at(0) throw.
std::string AskFor(const char* what, Signer signer) {
  return Command({what, kSignerNames[static_cast<int>(signer)]}).at(0);
}

}  // namespace

std::wstring Fingerprint(Signer signer) { return platform::Widen(AskFor("fingerprint", signer)); }

std::wstring TrustedAuthorityFingerprint() {
  return platform::Widen(Command({"fingerprint", kTrustedAuthorityName}).at(0));
}

std::wstring TrustedAuthorityKeyFingerprint() {
  return platform::Widen(Command({"key_fingerprint", kTrustedAuthorityName}).at(0));
}

std::string RevocationList() { return Command({"revocation_list"}).at(0); }

std::string Sign(const std::string& contents, Signer signer) {
  return Command({"sign", contents, kSignerNames[static_cast<int>(signer)]}).at(0);
}

void MakeLink(const std::wstring& name, const std::wstring& target) {
  Command({"link", platform::Narrow(name), platform::Narrow(target)});
}

void RemoveLink(const std::wstring& name) { Command({"unlink", platform::Narrow(name)}); }

std::string SetupProgram(Signer signer) { return AskFor("setup_program", signer); }

std::string Cabinet(Signer signer) { return AskFor("cabinet", signer); }

std::string InstallerPackage(Signer signer) { return AskFor("installer_package", signer); }

std::string Pack(const std::vector<PackedFile>& files) {
  std::vector<std::string> message = {"pack"};
  // Names and contents alternate in one flat message, so two files make five fields with the
  // command.
  for (const auto& [name, contents] : files) message.insert(message.end(), {name, contents});
  return Command(message).at(0);
}

std::string PackUpdate(const std::vector<SetupEntry>& entries, std::vector<PackedFile> files) {
  std::string list = "<setup>";
  for (const SetupEntry& entry : entries) {
    list += "<file name='" + entry.name + "' parameter='" + entry.parameter + "'/>";
    files.push_back({entry.name, entry.contents});
  }
  files.push_back({"Setup.xml", list + "</setup>"});
  return Pack(files);
}

}  // namespace stand_in
