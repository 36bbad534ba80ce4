// Stands in for the user's mail program. It reports success only for a mail with the dialog and
// the one recipient "help@velmo.invalid".

#include <windows.h>

#include <mapi.h>

#include <string_view>

extern "C" ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS flags,
                                     ULONG) {
  const bool expected = flags == (MAPI_LOGON_UI | MAPI_DIALOG) && message->nRecipCount == 1 &&
                        message->lpRecips->ulRecipClass == MAPI_TO &&
                        std::string_view(message->lpRecips->lpszAddress) == "help@velmo.invalid";
  return expected ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}
