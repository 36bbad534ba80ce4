// The updater's elevated step: the part of it that runs as administrator, once for each
// installation, and does there what needs those rights. The user's updater only asks; the step
// makes, judges and starts everything itself, in a folder of its own under a root that only
// administrators and the system can change, and takes what the user's side sends as claims to
// check.
//
// The user's side starts the updater that is installed in the product's folder, which the machine's
// installation names, with kElevatedStepSwitch, the number of a pipe that it serves and the plan of
// the job (step_protocol.h), which the consent prompt shows. That first process refuses to work
// from anywhere else or without a plan that could be shown; it copies its program into a new step
// folder and starts the copy with kStagedStepSwitch, handing down the pipe, the held folder and the
// plan, then ends, so that an update can replace the installed program. The copy does the work, in
// that folder only, and refuses to work without both handles: nobody else can give an elevated
// process a handle. It does what the plan names and nothing else.
#pragma once

#include <optional>
#include <string_view>

namespace updater {

// Followed by the pipe's number and the plan.
inline constexpr wchar_t kElevatedStepSwitch[] = L"-elevatedstep";
// Followed by the values of the inherited handles of the pipe and of the step's folder, and the
// plan.
inline constexpr wchar_t kStagedStepSwitch[] = L"-stagedstep";

// The exit codes of the step's first process.
enum StepExit : int {
  kStepDone = 0,
  kStepMisplaced = 1,  // the program does not lie where the machine's installation put it, in
                       // a folder that only administrators can change
  kStepNoChannel = 2,
  kStepNoFolder = 3,  // the staging root or the step's folder could not be had
  kStepNotStarted = 4,
  kStepNoPlan = 5,  // the command line holds no plan that could have been shown whole
};

// Runs the step when the command line (the text after the program's name) asks for it, and gives
// its exit code; nothing for any other command line.
std::optional<int> RunElevatedStepIfAsked(std::wstring_view command_line);

}  // namespace updater
