#pragma once

#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace platform {

using UniqueKey = UniqueResource<HKEY, RegCloseKey>;

// An open registry key, or none: every operation on none fails, so that calls can be chained.
// A null value name means the key's default value.
class RegistryKey {
 public:
  static RegistryKey Open(HKEY parent, const std::wstring& path, REGSAM access = KEY_READ);
  static RegistryKey Create(HKEY parent, const std::wstring& path,
                            REGSAM access = KEY_READ | KEY_WRITE);

  explicit operator bool() const { return static_cast<bool>(key_); }
  HKEY get() const { return key_.get(); }

  // A REG_SZ or (unexpanded) REG_EXPAND_SZ value, whether or not it is stored with a terminator.
  std::optional<std::wstring> ReadString(const wchar_t* name) const;
  std::optional<DWORD> ReadDword(const wchar_t* name) const;

  bool WriteString(const wchar_t* name, const std::wstring& text) const;
  bool WriteDword(const wchar_t* name, DWORD number) const;
  bool Write(const wchar_t* name, DWORD type, const void* data, size_t size) const;

 private:
  UniqueKey key_;
};

}  // namespace platform
