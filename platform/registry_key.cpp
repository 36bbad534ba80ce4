#include "platform/registry_key.h"

namespace platform {

RegistryKey RegistryKey::Open(HKEY parent, const std::wstring& path, REGSAM access) {
  RegistryKey key;
  RegOpenKeyExW(parent, path.c_str(), 0, access, key.key_.put());
  return key;
}

RegistryKey RegistryKey::Create(HKEY parent, const std::wstring& path, REGSAM access) {
  RegistryKey key;
  RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                  key.key_.put(), nullptr);
  return key;
}

std::optional<std::wstring> RegistryKey::ReadString(const wchar_t* name) const {
  std::wstring text;
  DWORD type = REG_NONE;
  DWORD size = MAX_PATH * sizeof(wchar_t);
  LSTATUS status = ERROR_MORE_DATA;
  while (status == ERROR_MORE_DATA) {
    text.assign(size / sizeof(wchar_t) + 1, L'\0');
    status =
        RegQueryValueExW(get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  }
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  return text.c_str();
}

std::optional<DWORD> RegistryKey::ReadDword(const wchar_t* name) const {
  DWORD number = 0;
  DWORD type = REG_NONE;
  DWORD size = sizeof(number);
  const LSTATUS status =
      RegQueryValueExW(get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
  if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return number;
}

bool RegistryKey::WriteString(const wchar_t* name, const std::wstring& text) const {
  return Write(name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

bool RegistryKey::WriteDword(const wchar_t* name, DWORD number) const {
  return Write(name, REG_DWORD, &number, sizeof(number));
}

bool RegistryKey::Write(const wchar_t* name, DWORD type, const void* data, size_t size) const {
  return RegSetValueExW(get(), name, 0, type, static_cast<const BYTE*>(data),
                        static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

}  // namespace platform
