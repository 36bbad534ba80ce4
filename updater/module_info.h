// The records of the update protocol.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HWND__;  // HWND is a pointer to it; the records stay free of <windows.h>.

namespace updater {

// The "update_mode" of a module that the editor's internal service may ask for.
inline constexpr int kServiceUpdateMode = 2;

// One module that the update service offers.
struct MODULEINFO {
  std::string mode;  // of the manager that owns the record
  std::wstring name;
  std::wstring version;
  std::wstring description;
  std::wstring size;  // digits followed by "B"
  std::wstring url;
  std::wstring level;
  std::wstring regkey;
  bool result = false;  // the service offers it to this editor
  std::wstring package_path;
  bool queued = false;  // chosen for download
  HWND__* notify_window = nullptr;
  std::wstring module_type;  // "updater", "basic" or "service"
  std::wstring parent;       // the chooser's group
  std::wstring title;
  bool plugin = false;
  bool is_new = false;
  bool is_common = false;
  int update_mode = 0;
  std::wstring is_internal_service;  // "TRUE" or not
  std::wstring support_gg;           // "TRUE" when the application update carries partner offers
  std::wstring gg_toolbar;           // the description of the toolbar offer
  std::wstring gg_chrome;            // the description of the browser offer
  bool toolbar_accepted = false;
  bool chrome_accepted = false;

  // The module updates the editor itself and is no add-on.
  bool IsApplicationUpdate() const;
  // The number before the "B" of `size`; 0 when there is no "B".
  uint32_t SizeInBytes() const;
};

// One installed module, from "UpdaterInfo.xml".
struct _UpdaterInfo {
  std::wstring name;
  std::wstring version;
  std::vector<std::wstring> paths;  // it counts as installed while all these files exist
};

// The first record of that name, ignoring case; null when there is none.
const _UpdaterInfo* FindInstalledModule(std::span<const _UpdaterInfo> installed,
                                        std::wstring_view name);

// The outcome of an update request.
struct ListResult {
  bool ok = false;
  std::wstring text;
  bool show = false;   // there are modules to offer
  bool mode2 = false;  // some answer held a module with kServiceUpdateMode
};

// Compares two dotted versions of up to four numbers; missing numbers are 0. Gives 1 when `a` is
// newer, -1 when it is older, else 0.
int CompareVersions(std::wstring_view a, std::wstring_view b);

}  // namespace updater
