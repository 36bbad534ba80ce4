// The user's side of the elevated step (elevated_step.h).
#pragma once

#include <optional>
#include <string_view>

#include "updater/win32/step_channel.h"

namespace updater {

enum class StepFailure {
  // The installed updater is missing or misplaced, the user declined, or the step ended first.
  kNotStarted,
  // The step found no place to stage in: the installation cannot proceed, and the user is told.
  kNoStagingPlace,
};

// Starts the updater that the machine's installation put in the product's folder as
// administrator, with the plan (FormatStepPlan()) on its command line, where the consent prompt
// shows it, and gives the pipe to it once the step has opened it. Nothing, and why in `failure`,
// when there is no step to talk to.
std::optional<StepChannel> StartElevatedStep(std::wstring_view plan,
                                             StepFailure* failure = nullptr);
// The same for the partner's offer check.
std::optional<StepChannel> StartElevatedStep();

}  // namespace updater
