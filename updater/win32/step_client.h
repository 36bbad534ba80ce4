// The user's side of the elevated step (elevated_step.h).
#pragma once

#include <optional>

#include "updater/win32/step_channel.h"

namespace updater {

// Starts the updater that the machine's installation put in the product's folder as
// administrator, which asks the user's consent once, and gives the pipe to it once the step has
// opened it. Nothing when that updater is missing, the user declines or the step ends first.
std::optional<StepChannel> StartElevatedStep();

}  // namespace updater
