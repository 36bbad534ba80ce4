// WinINet, loaded from the system folder when first used. It is none of the libraries that the
// system always maps from its own folder, and the updater, whose elevated step runs as
// administrator, imports only those.
#pragma once

#include <windows.h>

#include <wininet.h>

namespace updater {

struct WinInetFunctions {
  // Every function is there, or none is.
  bool Loaded() const;

  decltype(&InternetOpenW) open = nullptr;
  decltype(&InternetConnectW) connect = nullptr;
  decltype(&InternetAttemptConnect) attempt_connect = nullptr;
  decltype(&InternetSetOptionW) set_option = nullptr;
  decltype(&InternetQueryDataAvailable) query_data_available = nullptr;
  decltype(&InternetReadFile) read_file = nullptr;
  decltype(&InternetCloseHandle) close_handle = nullptr;
  decltype(&HttpOpenRequestW) open_request = nullptr;
  decltype(&HttpSendRequestW) send_request = nullptr;
  decltype(&HttpQueryInfoW) query_info = nullptr;
};

const WinInetFunctions& WinInet();

// For handle owners.
inline BOOL WINAPI CloseInternetHandle(HINTERNET handle) { return WinInet().close_handle(handle); }

}  // namespace updater
