// The partner software that can come with an application update.
#pragma once

#include "updater/module_info.h"

namespace updater {

// The partner's program and its libraries, as they are called beside the temporary copy.
inline constexpr wchar_t kOfferCheckProgram[] = L"Checkupdate.exe";
inline constexpr const wchar_t* kOfferCheckFiles[] = {L"gcapi_dll.dll", L"gtapi_signed.dll",
                                                      kOfferCheckProgram};

struct PartnerOffers {
  bool chrome = false;
  bool toolbar = false;
};

bool CarriesPartnerOffers(const MODULEINFO& module);

// Asks the partner's program, elevated, which offers suit this machine, and dispatches messages
// until it has ended. There are none unless all its files beside the temporary copy are signed by
// the publisher or partner.
PartnerOffers CheckPartnerOffers();

}  // namespace updater
