// Stands in for a program that the updater starts in an environment of its own choosing, and
// writes that environment down; environment_record.h tells where.
#include <windows.h>

#include <cwchar>
#include <span>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/unique_handle.h"
#include "testbed/update_service/environment_record.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  std::string lines;
  const platform::UniqueResource<wchar_t*, FreeEnvironmentStringsW> block(GetEnvironmentStringsW());
  for (const wchar_t* entry = block.get(); entry && *entry; entry += std::wcslen(entry) + 1) {
    lines += platform::Narrow(entry) + '\n';
  }
  return platform::WriteWholeFile(stand_in::kEnvironmentLog, std::as_bytes(std::span(lines))) ? 0
                                                                                              : 1;
}
