#include "updater/win32/wininet_functions.h"

#include "platform/library_search.h"

namespace updater {
namespace {

WinInetFunctions Load() {
  const HMODULE library = platform::LoadSystemLibrary(L"wininet.dll");
  WinInetFunctions functions;
  platform::FindFunction(library, "InternetOpenW", functions.open);
  platform::FindFunction(library, "InternetConnectW", functions.connect);
  platform::FindFunction(library, "InternetAttemptConnect", functions.attempt_connect);
  platform::FindFunction(library, "InternetSetOptionW", functions.set_option);
  platform::FindFunction(library, "InternetQueryDataAvailable", functions.query_data_available);
  platform::FindFunction(library, "InternetReadFile", functions.read_file);
  platform::FindFunction(library, "InternetCloseHandle", functions.close_handle);
  platform::FindFunction(library, "HttpOpenRequestW", functions.open_request);
  platform::FindFunction(library, "HttpSendRequestW", functions.send_request);
  platform::FindFunction(library, "HttpQueryInfoW", functions.query_info);
  return functions;
}

}  // namespace

bool WinInetFunctions::Loaded() const {
  return open && connect && attempt_connect && set_option && query_data_available && read_file &&
         close_handle && open_request && send_request && query_info;
}

const WinInetFunctions& WinInet() {
  static const WinInetFunctions functions = Load();
  return functions;
}

}  // namespace updater
