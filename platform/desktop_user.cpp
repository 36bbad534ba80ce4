#include "platform/desktop_user.h"

#include <windows.h>

#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <wtsapi32.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/library_search.h"
#include "platform/paths.h"
#include "platform/unique_handle.h"

namespace platform {
namespace {

using UniqueString = UniqueResource<BSTR, SysFreeString>;

// The shell may be the user's own program, or run as another user: nothing that it sends back may
// bring code of its own into this process (a marshaller of its own), and it may identify this
// process but never act as it. Set once for the process, before its first call to another.
bool SecureCalls() {
  static const HRESULT result = CoInitializeSecurity(
      nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IDENTIFY, nullptr,
      EOAC_NO_CUSTOM_MARSHAL | EOAC_DISABLE_AAA, nullptr);
  return SUCCEEDED(result);
}

// The desktop's window as the shell's list of its windows gives it: its automation, and the window
// that the shell named for it.
struct Desktop {
  ComPtr<IDispatch> automation;
  HWND window = nullptr;
};

Desktop FindDesktop() {
  ComPtr<IShellWindows> windows;
  if (!SecureCalls() || FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                                IID_PPV_ARGS(windows.put())))) {
    return {};
  }
  VARIANT none{};
  long handle = 0;
  Desktop desktop;
  if (windows->FindWindowSW(&none, &none, SWC_DESKTOP, &handle, SWFO_NEEDDISPATCH,
                            desktop.automation.put()) != S_OK) {
    return {};
  }
  // A window's handle keeps its meaning in 32 bits, sign-extended.
  desktop.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
  return desktop;
}

// The user of a process's token, empty when it cannot be read.
std::vector<std::byte> UserOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  const UniqueHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::byte> user(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
  return user;
}

// The user who signed in to this session and whose desktop this is, as the session's manager
// keeps it; empty when it cannot be read.
std::vector<std::byte> SessionUser() {
  // wtsapi32 is no known library of the system: loaded from the system folder when first needed,
  // so that programs that run as administrator import none but those.
  using Query = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, wchar_t**, DWORD*);
  using Free = void(WINAPI*)(void*);
  const HMODULE library = LoadSystemLibrary(L"wtsapi32.dll");
  Query query_session = nullptr;
  Free free_memory = nullptr;
  if (!FindFunction(library, "WTSQuerySessionInformationW", query_session) ||
      !FindFunction(library, "WTSFreeMemory", free_memory)) {
    return {};
  }
  const auto query = [&](WTS_INFO_CLASS what) {
    wchar_t* text = nullptr;
    DWORD size = 0;
    std::wstring value;
    if (query_session(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, what, &text, &size)) {
      value = text;
      free_memory(text);
    }
    return value;
  };
  const std::wstring name = query(WTSUserName);
  const std::wstring domain = query(WTSDomainName);
  if (name.empty()) return {};
  const std::wstring account = domain.empty() ? name : domain + L'\\' + name;
  DWORD size = 0;
  DWORD domain_size = 0;
  SID_NAME_USE use;
  LookupAccountNameW(nullptr, account.c_str(), nullptr, &size, nullptr, &domain_size, &use);
  std::vector<std::byte> sid(size);
  std::wstring found_domain(domain_size, L'\0');
  if (size == 0 || !LookupAccountNameW(nullptr, account.c_str(), sid.data(), &size,
                                       found_domain.data(), &domain_size, &use)) {
    return {};
  }
  return sid;
}

bool IsSameUser(HANDLE process, HANDLE other) {
  const std::vector<std::byte> one = UserOf(process);
  const std::vector<std::byte> two = UserOf(other);
  return !one.empty() && !two.empty() &&
         EqualSid(reinterpret_cast<const TOKEN_USER*>(one.data())->User.Sid,
                  reinterpret_cast<const TOKEN_USER*>(two.data())->User.Sid);
}

// Whether the process that owns a window runs elevated as this process's user; false when that
// cannot be read.
bool IsOwnedElevatedByThisUser(HWND window) {
  DWORD id = 0;
  if (!GetWindowThreadProcessId(window, &id)) return false;
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  return process && IsElevated(process.get()).value_or(false) &&
         IsSameUser(process.get(), GetCurrentProcess());
}

// The shell's own automation of the desktop window, which runs in the shell's process.
ComPtr<IShellDispatch2> DesktopAutomation() {
  const auto services = FindDesktop().automation.As<IServiceProvider>();
  ComPtr<IShellBrowser> browser;
  ComPtr<IShellView> view;
  ComPtr<IDispatch> background;
  ComPtr<IDispatch> application;
  if (!services ||
      FAILED(services->QueryService(SID_STopLevelBrowser, IID_PPV_ARGS(browser.put()))) ||
      FAILED(browser->QueryActiveShellView(view.put())) ||
      FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(background.put())))) {
    return {};
  }
  const auto folder_view = background.As<IShellFolderViewDual>();
  if (!folder_view || FAILED(folder_view->get_Application(application.put()))) return {};
  return application.As<IShellDispatch2>();
}

VARIANT Text(const UniqueString& text) {
  VARIANT value{};
  value.vt = VT_BSTR;
  value.bstrVal = text.get();
  return value;
}

}  // namespace

std::optional<bool> IsElevated(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  const UniqueHandle owned(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)) {
    return std::nullopt;
  }
  return elevation.TokenIsElevated != 0;
}

bool RunsElevated() { return IsElevated(GetCurrentProcess()).value_or(true); }

bool IsAboveTheDesktop(const DesktopFacts& facts) {
  if (!facts.elevated) return false;
  // Somebody else's desktop, whose user typed in this account's credentials, is given back too.
  if (!facts.own_desktop || !facts.elevation_type) return true;
  if (*facts.elevation_type == TokenElevationTypeDefault) return false;
  return !facts.desktop_elevated_as_this_user;
}

// Whose desktop this is comes from the session's manager. Whether its user works elevated comes
// from this process's token and from the desktop's own window, which the system makes for each
// desktop and which on Windows belongs to the system's process, which no user can change or stand
// in for: so only a desktop that is an elevated process of this same user (as every process is
// under Wine) counts as running elevated. The shell's window, and the window that the shell's list
// names, are the user's to choose: the user's own program may set or answer for them and name any
// window, an elevated one included.
DesktopFacts ReadDesktopFacts() {
  DesktopFacts facts;
  facts.elevated = RunsElevated();
  if (!facts.elevated) return facts;
  std::vector<std::byte> session_user = SessionUser();
  const std::vector<std::byte> own = UserOf(GetCurrentProcess());
  facts.own_desktop =
      !session_user.empty() && !own.empty() &&
      EqualSid(session_user.data(), reinterpret_cast<const TOKEN_USER*>(own.data())->User.Sid);
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    const UniqueHandle owned(token);
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    if (GetTokenInformation(token, TokenElevationType, &type, sizeof(type), &size)) {
      facts.elevation_type = type;
    }
  }
  facts.desktop_elevated_as_this_user = IsOwnedElevatedByThisUser(GetDesktopWindow());
  return facts;
}

bool RunsAboveTheDesktop() { return IsAboveTheDesktop(ReadDesktopFacts()); }

// By the window that the shell names, which the user's own program may choose: all it can choose
// is that the work is left undone, never that this process keeps it.
bool DesktopShellRunsElevatedAsThisUser() {
  const ComApartment apartment;
  const HWND shell = FindDesktop().window;
  return shell && IsOwnedElevatedByThisUser(shell);
}

bool StartAsDesktopUser(const std::wstring& program, const std::wstring& parameters) {
  const ComApartment apartment;
  const ComPtr<IShellDispatch2> shell = DesktopAutomation();
  const UniqueString file(SysAllocString(program.c_str()));
  const UniqueString arguments(SysAllocString(parameters.c_str()));
  VARIANT none{};
  VARIANT shown{};
  shown.vt = VT_I4;
  shown.lVal = SW_SHOWNORMAL;
  return shell && file && arguments &&
         SUCCEEDED(shell->ShellExecute(file.get(), Text(arguments), none, none, shown));
}

bool GiveWorkToDesktopUser(const std::wstring& parameters) {
  if (!RunsAboveTheDesktop()) return false;
  if (!DesktopShellRunsElevatedAsThisUser()) StartAsDesktopUser(GetModulePath(), parameters);
  return true;
}

}  // namespace platform
