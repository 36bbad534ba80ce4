// Sieveset: registers the editor's search filter with the Office Server search services (/I), or
// removes it again (/U). It reports by its exit code alone.
#include <windows.h>

#include <string_view>

#include "platform/library_search.h"
#include "setup/sieveset/search_filter.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitBadCommandLine = -1;

// The character after the first "-" or "/", or NUL.
wchar_t SwitchLetter(std::wstring_view command_line) {
  const size_t mark = command_line.find_first_of(L"-/");
  return mark != command_line.npos && mark + 1 < command_line.size() ? command_line[mark + 1] : 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
  // The installer engine runs it with the system's rights.
  platform::SearchSystemFolderOnly();
  switch (SwitchLetter(command_line)) {
    case L'i':
    case L'I':
      return sieveset::RegisterSearchFilter() ? kExitSuccess : kExitWriteFailed;
    case L'u':
    case L'U':
      sieveset::RemoveSearchFilter();
      return kExitSuccess;
    default:
      return kExitBadCommandLine;
  }
}
