#include "updater/app/partner_offers.h"

#include <optional>
#include <string>

#include "ui/worker_thread.h"
#include "updater/product_names.h"
#include "updater/step_messages.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/step_client.h"

namespace updater {
namespace {

// Elevated, the program would load any library that lies beside it, so the elevated step runs it
// from a folder of its own that holds its judged files, taken from the product's folder, and
// nothing else.
bool RunOfferCheck() {
  bool ran = false;
  ui::WorkerThread thread;
  thread.Start([&](std::stop_token) {
    std::optional<StepChannel> step = StartElevatedStep();
    if (!step || !step->Send(MessageWriter(StepMessage::kOfferCheck))) return;
    const std::string answer = step->Receive();
    MessageReader reader(answer);
    ran = reader.kind() == StepMessage::kFinished && reader.Flag() == true;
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
