/*
 * Fills each rule from three settings, asked for at every call and not kept here; a returned rule
 * owns copies of the texts, so one already made does not follow later changes.
 */
#include "signature_check/win32/product_signers.h"

#include "settings/win32/overrides.h"

namespace signature_check {

SignerRule PublisherRule() {
  return SignerRule::FromSettings(settings::Get(settings::kPublisherName),
                                  settings::Get(settings::kPublisherIssuer),
                                  settings::Get(settings::kPublisherCertificate));
}

SignerRule PartnerRule() {
  return SignerRule::FromSettings(settings::Get(settings::kPartnerName),
                                  settings::Get(settings::kPartnerIssuer),
                                  settings::Get(settings::kPartnerCertificate));
}

}  // namespace signature_check
