#pragma once

#include "updater/first_run_switches.h"
#include "updater/report_documents.h"

namespace updater {

// Runs the partner installers that the switches name, each from a temporary copy, waits for them,
// and notes their outcome in `facts`.
void RunPartnerInstallers(const FirstRunSwitches& switches, ReportFacts& facts);

}  // namespace updater
