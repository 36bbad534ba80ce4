// The window messages by which the updater's engine and threads report to its dialogs. All are
// posted unless said otherwise.
#pragma once

#include <windows.h>

namespace updater {

// wParam and lParam: thousandths of the package that have arrived.
inline constexpr UINT kMsgDownloadProgress = WM_USER + 9;
// wParam: the MODULEINFO whose file name and folder are to be shown.
inline constexpr UINT kMsgShowModuleFile = WM_USER + 10;
// wParam: bytes received; lParam: bytes per second.
inline constexpr UINT kMsgDownloadRate = WM_USER + 11;
inline constexpr UINT kMsgDownloadFinished = WM_USER + 12;
// wParam: whether the mode found something to download; lParam: the manager's ListResult.
inline constexpr UINT kMsgModuleListReady = WM_USER + 13;
// wParam: an InstallPhase.
inline constexpr UINT kMsgInstallPhase = WM_USER + 14;
// wParam: the installation's result; lParam: its MODULEINFO.
inline constexpr UINT kMsgInstallFinished = WM_USER + 15;
// wParam: the MODULEINFO; lParam: its index in the download list.
inline constexpr UINT kMsgInstallStarted = WM_USER + 16;
inline constexpr UINT kMsgSizesSummed = WM_USER + 18;
// wParam: a CheckProgress, or thousandths of a download (then lParam too).
inline constexpr UINT kMsgCheckProgress = WM_USER + 21;
// wParam: the MODULEINFO; lParam: whether an "installing" text stays.
inline constexpr UINT kMsgRefreshStatus = WM_USER + 22;
// Sent. The sender is inside a call of the manager, so the handler must not delete it.
inline constexpr UINT kMsgCloseDialog = WM_USER + 23;
// Sent. wParam: the system's error code, or 0. The handler may delete the manager.
inline constexpr UINT kMsgDownloadFailed = WM_USER + 24;
inline constexpr UINT kMsgTrayIcon = WM_USER + 25;
inline constexpr UINT kMsgGoToTray = WM_USER + 26;
// lParam: the manager's ListResult.
inline constexpr UINT kMsgEmptyAnswer = WM_USER + 27;

inline constexpr int kDownloadProgressRange = 1000;

// The percentages of an update request, in the order in which they are reported.
enum CheckProgress : WPARAM {
  kCheckStarted = 40,
  kCheckAnswered = 60,
  kCheckRead = 80,
  kCheckParsed = 50,
  kCheckFinished = 100,
};

enum InstallPhase : WPARAM {
  kPhaseNone = 0,
  kPhaseStarted = 1,
  kPhaseUnpacked = 2,
  kPhaseEntriesRun = 3,
  kPhaseCleanedUp = 4,
};

}  // namespace updater
