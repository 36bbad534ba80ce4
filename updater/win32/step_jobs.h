// The jobs of the elevated step (elevated_step.h): an installation and the partner's offer check.
#pragma once

#include "updater/step_protocol.h"
#include "updater/win32/step_channel.h"
#include "updater/win32/step_places.h"

namespace updater {

// Reads the job that the user's side asks for, and does it in the step's folder when it is the one
// that the plan names, as the plan says.
void RunStepJob(StepChannel& channel, const StepFolder& folder, const StepPlan& plan);

}  // namespace updater
