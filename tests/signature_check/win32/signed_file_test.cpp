#include "signature_check/win32/signed_file.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/files.h"
#include "signature_check/win32/product_signers.h"
#include "testbed/update_service/packages.h"
#include "testbed/update_service/update_service.h"
#include "tests/support/places.h"

namespace signature_check {
namespace {

namespace fs = std::filesystem;
using stand_in::Signer;

class SignedFile : public testing::Test {
 protected:
  // A new file each time, so that nothing is held over from the last.
  fs::path Put(const std::string& contents, const char* extension = ".exe") {
    const fs::path file = folder_ / (std::to_string(++count_) + extension);
    test::WriteBytes(file, contents);
    return file;
  }

  const test::ScratchFolder folder_;
  int count_ = 0;
};

TEST_F(SignedFile, TrustsCodeSignedUnderARootOfTheMachineOnly) {
  const std::tuple<Signer, const char*, bool> cases[] = {
      {Signer::kPublisher, "of a root of the machine", true},
      {Signer::kLookAlike, "through an authority below the second root", true},
      {Signer::kStranger, "of a root that nobody trusts", false},
      {Signer::kUserRooted, "of a root that only the user trusts", false},
      {Signer::kWrongUse, "with a certificate for servers", false},
      {Signer::kNobody, "unsigned", false},
  };
  for (const auto& [signer, what, trusted] : cases) {
    SCOPED_TRACE(what);
    const fs::path program = Put(stand_in::SetupProgram(signer));
    EXPECT_EQ(static_cast<bool>(OpenTrustedFile(program)), trusted);
    const platform::UniqueFile held = platform::OpenForReading(program);
    EXPECT_EQ(IsTrustedFile(held.get(), program), trusted);
  }
  EXPECT_TRUE(OpenTrustedFile(Put(stand_in::InstallerPackage(), ".msi")));
  EXPECT_FALSE(OpenTrustedFile(Put(stand_in::InstallerPackage(Signer::kUserRooted), ".msi")));
}

TEST_F(SignedFile, RefusesARevokedCertificateButNotOneWhoseListCannotBeFetched) {
  stand_in::UpdateService service;
  service.Serve(stand_in::kRevocationListPath, {stand_in::RevocationList()});
  EXPECT_FALSE(OpenTrustedFile(Put(stand_in::SetupProgram(Signer::kRevoked))));
  EXPECT_FALSE(service.Requests(stand_in::kRevocationListPath).empty());
  EXPECT_TRUE(OpenTrustedFile(Put(stand_in::SetupProgram(Signer::kUnchecked))));
  EXPECT_TRUE(OpenTrustedFile(Put(stand_in::SetupProgram(Signer::kPublisher))));
}

TEST_F(SignedFile, KnowsAnAuthorityByItsKeyAndNeverByItsName) {
  using Rule = SignerRule;
  const Rule by_certificate =
      Rule::FromSettings(stand_in::kPublisherName, stand_in::TrustedAuthorityFingerprint(), L"");
  const Rule by_key =
      Rule::FromSettings(stand_in::kPublisherName, stand_in::TrustedAuthorityKeyFingerprint(), L"");
  const Rule by_name =
      Rule::FromSettings(stand_in::kPublisherName, stand_in::kTrustedAuthority, L"");
  const Rule anywhere = Rule::FromSettings(stand_in::kPublisherName, L"", L"");
  const std::tuple<Signer, bool, bool> cases[] = {
      // signer, under the authority, by name anywhere that the machine trusts
      {Signer::kPublisher, true, true},    {Signer::kRenewed, true, true},
      {Signer::kImpostor, false, true},    {Signer::kLookAlike, false, true},
      {Signer::kUserRooted, false, false}, {Signer::kOther, false, false},
  };
  for (const auto& [signer, under_authority, named] : cases) {
    SCOPED_TRACE(static_cast<int>(signer));
    const fs::path program = Put(stand_in::SetupProgram(signer));
    const auto passes = [&](const Rule& rule) {
      return static_cast<bool>(OpenFileSignedBy(program, std::span(&rule, 1)));
    };
    EXPECT_EQ(passes(by_certificate), under_authority);
    EXPECT_EQ(passes(by_key), under_authority);
    EXPECT_FALSE(passes(by_name));
    EXPECT_EQ(passes(anywhere), named);
    const platform::UniqueFile held = platform::OpenForReading(program);
    EXPECT_EQ(IsFileSignedBy(held.get(), program, std::span(&by_key, 1)), under_authority);
  }
  // The same from the machine's settings, as an administrator may override them.
  stand_in::UpdateService settings;
  settings.Override(settings::kPublisherIssuer,
                    L" 00:11; " + stand_in::TrustedAuthorityKeyFingerprint());
  const Rule publisher = PublisherRule();
  EXPECT_TRUE(OpenFileSignedBy(Put(stand_in::SetupProgram()), std::span(&publisher, 1)));
  EXPECT_FALSE(
      OpenFileSignedBy(Put(stand_in::SetupProgram(Signer::kLookAlike)), std::span(&publisher, 1)));

  // A certificate listed by its fingerprint needs no name and no authority.
  const Rule listed = Rule::FromSettings(L"", L"", stand_in::Fingerprint(Signer::kOther));
  EXPECT_TRUE(OpenFileSignedBy(Put(stand_in::SetupProgram(Signer::kOther)), std::span(&listed, 1)));
  EXPECT_FALSE(
      OpenFileSignedBy(Put(stand_in::SetupProgram(Signer::kUserRooted)), std::span(&listed, 1)));
}

TEST_F(SignedFile, JudgesTheCopyThatIsHeldAndNotWhatThePathNowNames) {
  const std::string signed_program = stand_in::SetupProgram();
  const std::string unsigned_program = stand_in::SetupProgram(Signer::kNobody);
  for (const bool held_is_signed : {true, false}) {
    SCOPED_TRACE(held_is_signed);
    const fs::path program = Put(held_is_signed ? signed_program : unsigned_program);
    // Held as a caller may hold it while it moves the file to a place of its own.
    const platform::UniqueFile held(CreateFileW(program.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    fs::rename(program, folder_ / "moved.exe");
    test::WriteBytes(program, held_is_signed ? unsigned_program : signed_program);
    EXPECT_EQ(IsTrustedFile(held.get(), program), held_is_signed);
    EXPECT_EQ(static_cast<bool>(OpenTrustedFile(program)), !held_is_signed);
    fs::remove(folder_ / "moved.exe");
  }
}

TEST_F(SignedFile, OpensAFileByItsPathWhileItsFolderIsHeldToBeDeleted) {
  const fs::path program = Put(stand_in::SetupProgram());
  const platform::UniqueHandle folder(CreateFileW(
      folder_.path().c_str(), FILE_LIST_DIRECTORY | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  ASSERT_TRUE(folder);
  EXPECT_TRUE(OpenTrustedFile(program));
}

TEST_F(SignedFile, RefusesAFileWithAnotherNameOrALink) {
  const fs::path program = Put(stand_in::SetupProgram());
  ASSERT_TRUE(OpenTrustedFile(program));
  ASSERT_TRUE(CreateHardLinkW((folder_ / "second name.exe").c_str(), program.c_str(), nullptr));
  EXPECT_FALSE(OpenTrustedFile(program));
  EXPECT_FALSE(OpenTrustedFile(folder_ / "second name.exe"));
  fs::remove(folder_ / "second name.exe");
  EXPECT_TRUE(OpenTrustedFile(program));
  // Nor is a link to it: Windows shows the link itself, Wine the file under another name. The link
  // lies outside the scratch folder, since Wine cannot delete it as a link.
  const fs::path link = "C:\\signed program link.exe";
  stand_in::MakeLink(link, program);
  EXPECT_FALSE(OpenTrustedFile(link));
}

}  // namespace
}  // namespace signature_check
