// The signers that the product settings name.
#pragma once

#include "signature_check/signer_rule.h"

namespace signature_check {

// Whoever signs what the product starts or registers.
SignerRule PublisherRule();
// Whoever signs the partner's offer check, besides the publisher.
SignerRule PartnerRule();

}  // namespace signature_check
