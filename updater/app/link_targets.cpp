#include "updater/app/link_targets.h"

#include <mapi.h>
#include <shellapi.h>

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/unique_handle.h"
#include "updater/app/browser_command.h"
#include "updater/app/resources/ids.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/registry_strings.h"

namespace updater {
namespace {

struct OpenError {
  int code;
  const wchar_t* text;
};

constexpr OpenError kOpenErrors[] = {
    {0, L"The operating system is out\nof memory or resources."},
    {SE_ERR_FNF, L"The specified file was not found."},
    {SE_ERR_PNF, L"The specified path was not found."},
    {SE_ERR_ACCESSDENIED, L"The operating system denied\naccess to the specified file."},
    {SE_ERR_OOM, L"There was not enough memory to complete the operation."},
    {ERROR_BAD_FORMAT, L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {SE_ERR_SHARE, L"A sharing violation occurred. "},
    {SE_ERR_ASSOCINCOMPLETE, L"The filename association is\nincomplete or invalid."},
    {SE_ERR_DDETIMEOUT,
     L"The DDE transaction could not\nbe completed because the request timed out."},
    {SE_ERR_DDEFAIL, L"The DDE transaction failed."},
    {SE_ERR_DDEBUSY,
     L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
     L"processed."},
    {SE_ERR_NOASSOC, L"There is no application associated\nwith the given filename extension."},
    {SE_ERR_DLLNOTFOUND, L"The specified dynamic-link library was not found."},
};

std::wstring ExpandVariables(const std::wstring& text) {
  std::wstring expanded(ExpandEnvironmentStringsW(text.c_str(), nullptr, 0), L'\0');
  ExpandEnvironmentStringsW(text.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
  return expanded.c_str();
}

// Keeps the user out of a top-level window while another program's dialog is up.
class ModalState {
 public:
  explicit ModalState(HWND window)
      : window_(window), cursor_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {
    EnableWindow(window_, FALSE);
    SetCapture(window_);
  }
  ModalState(const ModalState&) = delete;
  ModalState& operator=(const ModalState&) = delete;
  ~ModalState() {
    ReleaseCapture();
    EnableWindow(window_, TRUE);
    SetActiveWindow(window_);
    SetCursor(cursor_);
  }

 private:
  HWND window_;
  HCURSOR cursor_;
};

ULONG SendMailTo(LPMAPISENDMAIL send_mail, HWND owner, std::string address) {
  MapiRecipDesc recipient{};
  recipient.ulRecipClass = MAPI_TO;
  recipient.lpszAddress = address.data();
  MapiMessage message{};
  message.nRecipCount = 1;
  message.lpRecips = &recipient;
  const ModalState modal(owner);
  return send_mail(0, reinterpret_cast<ULONG_PTR>(owner), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
}

void Warn(HWND owner, UINT text_id) {
  MessageBoxW(owner, LoadLanguageString(text_id).c_str(), GetAppTitle().c_str(), MB_ICONWARNING);
}

}  // namespace

OpenResult OpenWithHtmlHandler(const std::wstring& target) {
  const std::wstring file_class = ReadRegistryText(HKEY_CLASSES_ROOT, L".htm", L"");
  const std::wstring open_command =
      ReadRegistryText(HKEY_CLASSES_ROOT, file_class + L"\\shell\\open\\command", L"");
  std::wstring command = BuildBrowserCommand(ExpandVariables(open_command), target);
  if (file_class.empty() || command.empty()) return OpenResult::kNoHandler;

  STARTUPINFOW startup{.cb = sizeof(startup)};
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return OpenResult::kStartFailed;
  }
  const platform::UniqueHandle process(started.hProcess);
  const platform::UniqueHandle thread(started.hThread);
  return OpenResult::kOpened;
}

void ComposeMail(HWND owner, const std::wstring& address) {
  const platform::UniqueModule mapi(
      LoadLibraryW(platform::JoinPath(platform::GetSystemFolder(), L"MAPI32.DLL").c_str()));
  if (!mapi) {
    Warn(owner, IDS_MAIL_UNAVAILABLE);
    return;
  }
  void* const entry = reinterpret_cast<void*>(GetProcAddress(mapi.get(), "MAPISendMail"));
  if (!entry) return;
  const ULONG result =
      SendMailTo(reinterpret_cast<LPMAPISENDMAIL>(entry), owner, platform::Narrow(address, CP_ACP));
  if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE) {
    Warn(owner, IDS_MAIL_NOT_SENT);
  }
}

std::wstring DescribeOpenError(int code) {
  for (const OpenError& error : kOpenErrors) {
    if (error.code == code) return error.text;
  }
  return L"Unknown Error (" + std::to_wstring(code) + L") occurred.";
}

}  // namespace updater
