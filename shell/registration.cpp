#include "shell/registration.h"

#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/resources.h"
#include "settings/product.h"
#include "shell/module.h"
#include "shell/zerbina_interface.h"

// MinGW's headers lack these two.
WINOLEAUTAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* help_folder);
WINOLEAUTAPI UnRegisterTypeLibForUser(REFGUID id, WORD major, WORD minor, LCID locale,
                                      SYSKIND system);

namespace zerbina {
namespace {

// A key, with one text value unless `text` is empty. A null name means the default value.
struct Entry {
  std::wstring subkey;
  const wchar_t* name;
  std::wstring text;
};

// A key below the classes root that is ours alone. The keys above it are shared, and stay.
struct OwnedKey {
  std::wstring path;
  std::vector<Entry> entries;
};

std::wstring LibraryPath() { return platform::GetModulePath(platform::CurrentModule()); }

std::vector<OwnedKey> OwnedKeys() {
  using namespace std::string_literals;
  return {
      {L"AppID\\"s + settings::kZerbinaAppid, {{L"", nullptr, L"ZerbinaShellExtension"}}},
      {L"AppID\\ZerbinaShellExtension.DLL", {{L"", L"AppID", settings::kZerbinaAppid}}},
      {L"CLSID\\"s + settings::kZerbinaClsid,
       {
           {L"", nullptr, L"Zerbina Class"},
           {L"\\ProgID", nullptr, L"ZerbinaShellExtension.Zerbina.1"},
           {L"\\VersionIndependentProgID", nullptr, L"ZerbinaShellExtension.Zerbina"},
           {L"\\Programmable", nullptr, L""},
           {L"\\InprocServer32", nullptr, LibraryPath()},
           {L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
           {L"\\TypeLib", nullptr, settings::kZerbinaLibid},
       }},
      {LR"(*\ShellEx\ContextMenuHandlers\Velmo_Zerbina)",
       {{L"", nullptr, settings::kZerbinaClsid}}},
  };
}

HKEY Root(Scope scope) { return scope == Scope::kUser ? HKEY_CURRENT_USER : HKEY_CLASSES_ROOT; }

std::wstring PathBelowRoot(Scope scope, const OwnedKey& key) {
  return scope == Scope::kUser ? L"Software\\Classes\\" + key.path : key.path;
}

HRESULT Remove(Scope scope, const OwnedKey& key) {
  const LSTATUS status = RegDeleteTreeW(Root(scope), PathBelowRoot(scope, key).c_str());
  return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT Write(HKEY root, const std::wstring& path, const Entry& entry) {
  platform::UniqueKey key;
  LSTATUS status = RegCreateKeyExW(root, (path + entry.subkey).c_str(), 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.put(), nullptr);
  if (status == ERROR_SUCCESS && !entry.text.empty()) {
    status = RegSetKeyValueW(key.get(), nullptr, entry.name, REG_SZ, entry.text.c_str(),
                             static_cast<DWORD>((entry.text.size() + 1) * sizeof(wchar_t)));
  }
  return HRESULT_FROM_WIN32(status);
}

HRESULT Recreate(Scope scope, const OwnedKey& key) {
  HRESULT result = Remove(scope, key);
  for (const Entry& entry : key.entries) {
    if (SUCCEEDED(result)) result = Write(Root(scope), PathBelowRoot(scope, key), entry);
  }
  return result;
}

HRESULT RegisterTypeLibrary(Scope scope) {
  platform::ComPtr<ITypeLib> library;
  const HRESULT loaded = CZerbinaShellExtensionModule::LoadTypeLibrary(library);
  if (FAILED(loaded)) return loaded;
  std::wstring path = LibraryPath();
  return scope == Scope::kUser ? RegisterTypeLibForUser(library.get(), path.data(), nullptr)
                               : RegisterTypeLib(library.get(), path.data(), nullptr);
}

HRESULT UnregisterTypeLibrary(Scope scope) {
  constexpr WORD kMajor = 1;
  constexpr WORD kMinor = 0;
  constexpr SYSKIND kSystem = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
  const auto unregister = scope == Scope::kUser ? UnRegisterTypeLibForUser : UnRegisterTypeLib;
  const HRESULT result =
      unregister(LIBID_ZerbinaShellExtensionLib, kMajor, kMinor, LOCALE_NEUTRAL, kSystem);

  // The call does not tell a library that was never registered from one that it may not remove.
  const OwnedKey key{std::wstring(L"TypeLib\\") + settings::kZerbinaLibid};
  const bool is_left =
      static_cast<bool>(platform::RegistryKey::Open(Root(scope), PathBelowRoot(scope, key)));
  return is_left ? result : S_OK;
}

class ScopedSystemLocale {
 public:
  ScopedSystemLocale() { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
  ScopedSystemLocale(const ScopedSystemLocale&) = delete;
  ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;
  ~ScopedSystemLocale() { SetThreadLocale(previous_); }

 private:
  const LCID previous_ = GetThreadLocale();
};

}  // namespace

HRESULT RegisterServer(Scope scope) {
  const ScopedSystemLocale locale;
  for (const OwnedKey& key : OwnedKeys()) {
    if (const HRESULT result = Recreate(scope, key); FAILED(result)) return result;
  }
  return RegisterTypeLibrary(scope);
}

HRESULT UnregisterServer(Scope scope) {
  const ScopedSystemLocale locale;
  HRESULT first_failure = S_OK;
  const auto note = [&](HRESULT result) {
    if (SUCCEEDED(first_failure)) first_failure = result;
  };
  for (const OwnedKey& key : OwnedKeys()) note(Remove(scope, key));
  note(UnregisterTypeLibrary(scope));
  return first_failure;
}

}  // namespace zerbina
