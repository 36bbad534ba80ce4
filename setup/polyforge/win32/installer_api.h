#pragma once

#include <windows.h>

#include <msiquery.h>

namespace polyforge {

// The Windows Installer functions that Polyforge calls. They are not imported: the loader would
// look for msi.dll beside the program first, and a setup program runs elevated from a download
// folder. Few runs need the library at all, and it is slow to load.
struct InstallerApi {
  decltype(&::MsiCloseHandle) MsiCloseHandle;
  decltype(&::MsiCreateRecord) MsiCreateRecord;
  decltype(&::MsiDatabaseCommit) MsiDatabaseCommit;
  decltype(&::MsiDatabaseOpenViewW) MsiDatabaseOpenViewW;
  decltype(&::MsiGetProductInfoW) MsiGetProductInfoW;
  decltype(&::MsiOpenDatabaseW) MsiOpenDatabaseW;
  decltype(&::MsiRecordGetStringW) MsiRecordGetStringW;
  decltype(&::MsiRecordSetStringW) MsiRecordSetStringW;
  decltype(&::MsiViewExecute) MsiViewExecute;
  decltype(&::MsiViewFetch) MsiViewFetch;
  decltype(&::MsiViewModify) MsiViewModify;
};

// The first call loads the system folder's library for good. Null when that fails.
const InstallerApi* Installer();

}  // namespace polyforge
