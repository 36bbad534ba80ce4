#pragma once

#include "updater/first_run_switches.h"
#include "updater/report_documents.h"

namespace updater {

// Runs the partner installers that the switches name, each from a copy in a folder of its own that
// the publisher or the partner signed, with this process's rights; waits for them, and notes their
// outcome in `facts`. As this user, an installer that asks for administrator is not started; as
// administrator, only one from the product's folder starts, with parameters that name no place, in
// the machine's environment.
void RunPartnerInstallers(const FirstRunSwitches& switches, ReportFacts& facts);

}  // namespace updater
