#include "updater/win32/registry_strings.h"

#include "platform/registry_key.h"

namespace updater {
namespace {

using platform::RegistryKey;

constexpr DWORD kLongestShortValue = 260;

REGSAM InEditorsView(HKEY root, REGSAM access) {
  return root == HKEY_LOCAL_MACHINE ? access | KEY_WOW64_32KEY : access;
}

}  // namespace

std::wstring ReadRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& name) {
  const auto key = RegistryKey::Open(root, subkey, InEditorsView(root, KEY_QUERY_VALUE));
  // One more character than is ever filled, because a value need not have a terminator.
  wchar_t text[kLongestShortValue / sizeof(wchar_t) + 1] = {};
  DWORD size = kLongestShortValue;
  const LSTATUS status = RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr,
                                          reinterpret_cast<BYTE*>(text), &size);
  return status == ERROR_SUCCESS ? text : L"";
}

std::wstring ReadRegistryText(HKEY root, const std::wstring& subkey, const std::wstring& name) {
  return RegistryKey::Open(root, subkey, InEditorsView(root, KEY_QUERY_VALUE))
      .ReadString(name.c_str())
      .value_or(L"");
}

bool WriteRegistryString(HKEY root, const std::wstring& subkey, const std::wstring& name,
                         const std::wstring& text) {
  return RegistryKey::Create(root, subkey, InEditorsView(root, KEY_SET_VALUE))
      .WriteString(name.c_str(), text);
}

bool DeleteRegistryValue(HKEY root, const std::wstring& subkey, const std::wstring& name) {
  const auto key = RegistryKey::Open(root, subkey, InEditorsView(root, KEY_SET_VALUE));
  return RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace updater
