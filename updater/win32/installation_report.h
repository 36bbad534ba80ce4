#pragma once

#include <span>
#include <string>

#include "updater/first_run_switches.h"

namespace updater {

// The first-run counter, which the application runs at every start.
class CCountInstalltionApp {
 public:
  // Sends the report that the process's first-run switches describe; without such switches, resends
  // a report that an earlier run put aside. True when there were switches or the resend worked.
  // Blocks, and shows nothing.
  bool Run();
  // The same for the given arguments, which follow the program's name.
  bool Run(std::span<const std::wstring> arguments);

  // Keeps the system's compatibility assistant from asking about the updater.
  static void SetCompatibilityFlag();
  // Where an undelivered report waits.
  static std::wstring GetReportRequestPath();

 private:
  void SendReport(const FirstRunSwitches& switches);
  bool SaveReportRequest(const std::wstring& url) const;
  static bool ResendSavedReport();

  std::string report_text_;
};

}  // namespace updater
