// The partner software that can come with an application update.
#pragma once

#include "updater/module_info.h"
#include "updater/product_names.h"

namespace updater {

struct PartnerOffers {
  bool chrome = false;
  bool toolbar = false;
};

bool CarriesPartnerOffers(const MODULEINFO& module);

// Asks the partner's program, elevated, which offers suit this machine, and dispatches messages
// until it has ended. There are none unless all its files in the product's folder are signed by
// the publisher or partner.
PartnerOffers CheckPartnerOffers();

}  // namespace updater
