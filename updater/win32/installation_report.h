#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "updater/first_run_switches.h"

namespace updater {

// The marker that the installer leaves in the temporary folder, without which nothing is reported.
// The folder is the user's, who may put a link or another file at any name in it at any moment: so
// the marker is reached through folders held from the drive down, none of them a link, and then
// read and deleted only through the handle that holds it.
class InstallerMarker {
 public:
  struct Values {
    std::wstring customer_id;
    int language = 0;
  };

  // The marker, held against writing, renaming and deleting by others; empty when there is none,
  // or it is a link or has other names.
  static InstallerMarker Open();

  explicit operator bool() const { return static_cast<bool>(file_); }
  // Reads the marker as it was held, and deletes that very file.
  Values Take();

 private:
  std::vector<platform::UniqueHandle> above_;
  platform::UniqueHandle folder_;
  platform::UniqueHandle file_;
};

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
