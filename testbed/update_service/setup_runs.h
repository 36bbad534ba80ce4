// What the stand-in setup program and installer package leave behind.
//
// Words in the program's file name or parameters steer it: "-exit1603" is its exit code, and with
// "-wait" it goes on running until ReleaseSetups(). With the parameter "chrometoolbar" it reports
// both partner offers, as the partner-offer program would. A file "+a+b" beside it is installed as
// "a\b" in the folder that the parameter "/Dir=" names (unpacking makes no folders).
#pragma once

#include <string>
#include <vector>

namespace stand_in {

inline constexpr wchar_t kSetupLog[] = L"C:\\stand-in-setup.log";
inline constexpr wchar_t kSetupReleaseFile[] = L"C:\\stand-in-setup.release";
inline constexpr wchar_t kWithheldOfferFile[] = L"C:\\stand-in-setup.withheld";
inline constexpr wchar_t kSetupPlaceLog[] = L"C:\\stand-in-setup.places";
inline constexpr wchar_t kSetupEnvironmentLog[] = L"C:\\stand-in-setup.environment";

struct SetupRun {
  std::wstring file_name;
  std::wstring parameters;  // without the blanks before them

  bool operator==(const SetupRun&) const = default;
};

// Where the program was started from, in which working folder and with which temporary folder, and
// what lay beside it then.
struct SetupPlace {
  std::wstring folder;
  std::wstring working_folder;
  std::wstring temporary_folder;    // without a final backslash
  std::vector<std::wstring> files;  // in alphabetical order, the program itself among them

  bool operator==(const SetupPlace&) const = default;
};

// The environment of each start since ForgetSetupRuns(), in order: its variables as "NAME=value".
std::vector<std::vector<std::wstring>> SetupEnvironments();
// The starts of the setup program since ForgetSetupRuns(), in order.
std::vector<SetupRun> SetupRuns();
// The places of the same starts.
std::vector<SetupPlace> SetupPlaces();
// "TYPE|INSTALLLOCATION|TRANSFORMS" of the last installer package since then; empty without one.
std::wstring InstalledProperties();
void ReleaseSetups();
// Makes the program answer no for "IsChrome" or "IsToolbar", until ForgetSetupRuns().
void WithholdOffer(const std::string& value);
void ForgetSetupRuns();

}  // namespace stand_in
