#pragma once

#include "updater/first_run_switches.h"
#include "updater/report_documents.h"

namespace updater {

// Runs the partner installers that the switches name, each from a copy in a folder of its own that
// the publisher or the partner signed, as this user; waits for them, and notes their outcome in
// `facts`. An installer that asks for administrator is not started.
void RunPartnerInstallers(const FirstRunSwitches& switches, ReportFacts& facts);

}  // namespace updater
