#include "updater/app/partner_offers.h"

#include <array>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sealed_folder.h"
#include "signature_check/win32/product_signers.h"
#include "signature_check/win32/signed_file.h"
#include "ui/worker_thread.h"
#include "updater/app/temporary_copy.h"
#include "updater/product_names.h"
#include "updater/win32/folders.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/shell_execute.h"

namespace updater {
namespace {

// Elevated, the program would load any library that lies beside it, so it runs from a sealed
// folder of its own that holds its verified files and nothing else.
bool RunOfferCheck() {
  const std::wstring source = TemporaryCopyFolder();
  const TemporaryFolder folder(L"velchk");
  if (folder.path().empty()) return false;
  const std::array signers{signature_check::PublisherRule(), signature_check::PartnerRule()};
  // Held open so that none of the files can change between the check and the program's end.
  std::vector<platform::UniqueFile> verified;
  for (const wchar_t* name : kOfferCheckFiles) {
    const std::wstring copy = platform::JoinPath(folder.path(), name);
    if (!CopyFileW((source + name).c_str(), copy.c_str(), /*bFailIfExists=*/TRUE)) return false;
    verified.push_back(signature_check::OpenFileSignedBy(copy, signers));
    if (!verified.back()) return false;
  }
  // Listed once sealed, so that nothing can come in after the look.
  platform::FolderSeal seal(folder.path());
  if (!seal.Seal()) return false;
  const std::optional<std::vector<std::wstring>> names = platform::ListFolder(folder.path());
  if (!names || names->size() != std::size(kOfferCheckFiles)) return false;

  bool ran = false;
  ui::WorkerThread thread;
  thread.Start([&](std::stop_token) {
    ran = RunThroughShell(platform::JoinPath(folder.path(), kOfferCheckProgram), L"chrometoolbar",
                          Rights::kElevated, SW_SHOW)
              .has_value();
  });
  thread.Join();
  return ran;
}

bool TakeAnswer(const wchar_t* value) {
  const bool offered = ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, value) == L"1";
  DeleteRegistryValue(HKEY_CURRENT_USER, kUpdaterKey, value);
  return offered;
}

}  // namespace

bool CarriesPartnerOffers(const MODULEINFO& module) {
  return module.IsApplicationUpdate() && module.support_gg == L"TRUE";
}

PartnerOffers CheckPartnerOffers() {
  const bool ran = RunOfferCheck();
  const PartnerOffers answer{.chrome = TakeAnswer(L"IsChrome"),
                             .toolbar = TakeAnswer(L"IsToolbar")};
  return ran ? answer : PartnerOffers{};
}

}  // namespace updater
