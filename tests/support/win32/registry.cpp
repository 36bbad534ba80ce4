#include "tests/support/win32/registry.h"

#include "platform/registry_key.h"

namespace test {

void DeleteKeyTree(HKEY root, const std::wstring& path, REGSAM view) {
  // Below a key opened in the view, the names of its subkeys are not redirected again.
  platform::UniqueKey key;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ALL_ACCESS | view, key.put()) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteTreeW(key.get(), nullptr);
  RegDeleteKeyExW(root, path.c_str(), view, 0);
}

}  // namespace test
