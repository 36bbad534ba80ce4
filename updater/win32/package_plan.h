// The user's side of what the administrator approves: the plan of an installation
// (step_protocol.h), read from the package itself as it lies on disk, without unpacking anything.
#pragma once

#include <string>
#include <string_view>

#include "updater/package_reader.h"
#include "updater/step_protocol.h"

namespace updater {

// Reads the package at `package_path` and fills `plan` with its entries and, when one of them is an
// installer package for the engine and the package holds it, the transform `transform`. Gives the
// unpacker's result: only kExtracted leaves a plan.
ExtractResult PlanPackage(const std::wstring& package_path, const InstallRequest& request,
                          std::wstring_view transform, StepPlan& plan);

}  // namespace updater
