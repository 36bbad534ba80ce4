// The first run that an installer starts as administrator, as Wine starts every process.

#include "tests/updater_app/app_fixture.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

using ElevatedFirstRun = AppTest;

// Its user's temporary folder holds the installer's marker, and whatever else its user put there.
TEST_F(ElevatedFirstRun, TakesAPartnerInstallerOnlyFromTheProductsFolder) {
  const fs::path marker = temporary_ / "KWSInILogFile.ini";
  const std::string partner = stand_in::SetupProgram(stand_in::Signer::kPartner);
  for (const fs::path& folder : {temporary_, product_}) Put(folder / "partner one.exe", partner);
  const auto first_run = [&](const fs::path& folder) {
    Put(marker, "[VelmoInI]\nlangid=49016\n");
    stand_in::ForgetSetupRuns();
    Start(L"/uninstall 0 /installyoudao \"" + (folder / "partner one.exe").native() +
          L"\" /youdaocmdline \"/S &quotX&quot\"");
    ExpectCleanExit();
    return StartedPrograms();
  };
  EXPECT_THAT(first_run(temporary_), IsEmpty());
  EXPECT_THAT(first_run(product_), ElementsAre(L"youdao.exe"));
  EXPECT_EQ(stand_in::SetupRuns().at(0).parameters, L"/S \"X\"");
  fs::remove(marker);
  fs::remove(temporary_ / "partner one.exe");
}

}  // namespace
}  // namespace updater
