/*
 * Finds a language's tag by using its identifier as a value name in the registry.
 */
#include "setup/polyforge/win32/system_language.h"

#include <cwchar>
#include <iterator>

#include "platform/registry_key.h"

namespace polyforge {

std::wstring GetSystemLanguageTag(LANGID language) {
  wchar_t name[5];
  // Four hexadecimal digits and the terminator fill the array: 0x0407 becomes "0407".
  std::swprintf(name, std::size(name), L"%04X", language);
  // The values read like "de-de;German (Germany)".
  const std::wstring entry =
      platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Classes\MIME\Database\Rfc1766)")
          .ReadString(name)
          .value_or(L"");
  const size_t end = entry.find(L';');
  return end == entry.npos ? L"" : entry.substr(0, end);
}

}  // namespace polyforge
