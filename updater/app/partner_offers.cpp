#include "updater/app/partner_offers.h"

#include <vector>

#include "platform/paths.h"
#include "ui/worker_thread.h"
#include "updater/product_names.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/shell_execute.h"
#include "updater/win32/signature.h"

namespace updater {
namespace {

bool RunOfferCheck() {
  const std::wstring folder = platform::GetTempFolder();
  // Held open so that none of the files can change between the check and the program's end.
  std::vector<platform::UniqueFile> verified;
  for (const wchar_t* name : kOfferCheckFiles) {
    verified.push_back(OpenVerifiedFile(folder + name, Signers::kPublisherOrPartner));
    if (!verified.back()) return false;
  }
  bool ran = false;
  ui::WorkerThread thread;
  thread.Start([&](std::stop_token) {
    ran = RunThroughShell(folder + kOfferCheckProgram, L"chrometoolbar", Rights::kElevated, SW_SHOW)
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
