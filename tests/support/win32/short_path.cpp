#include "tests/support/win32/short_path.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace test {

std::filesystem::path ShortForm(const std::filesystem::path& path) {
  std::wstring shortened(MAX_PATH, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortened.data(), MAX_PATH);
  shortened.resize(length < MAX_PATH ? length : 0);
  if (shortened.empty() || shortened.size() >= path.native().size()) {
    throw std::runtime_error("the system gives no short form of " + path.string());
  }
  return shortened;
}

}  // namespace test
