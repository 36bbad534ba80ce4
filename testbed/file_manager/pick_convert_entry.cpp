// Usage: pick_convert_entry RECORD FILE...
// Does what the file manager does when its user selects existing files, opens their context menu
// and picks its convert entry, with the shell extension that is registered for all file types.
// Writes the entry's text, as UTF-8, to RECORD. Being a program of its own, it lets a test of
// either architecture drive the x64 extension, which loads into 64-bit processes only.
#include <iostream>

#include "platform/text.h"
#include "testbed/file_manager/file_manager.h"
#include "tests/support/places.h"

namespace {

namespace fs = std::filesystem;

// The convert entry follows a separator.
constexpr size_t kConvertEntry = 1;

HRESULT PickConvertEntry(const fs::path& record, const std::vector<fs::path>& files) {
  const platform::ComApartment apartment;
  const auto handler = file_manager::CreateHandler();
  const platform::UniqueMenu menu(CreatePopupMenu());
  file_manager::Initialize(handler, file_manager::SelectFiles(files).get());
  handler->QueryContextMenu(menu.get(), 0, 0, 0x7FFF, CMF_NORMAL);
  const file_manager::MenuItem entry = file_manager::ReadMenu(menu.get()).at(kConvertEntry);
  test::WriteBytes(record, platform::Narrow(entry.text));
  return file_manager::Invoke(handler, entry.id);
}

}  // namespace

int wmain(int count, wchar_t** arguments) try {
  if (count < 3) throw std::runtime_error("usage: pick_convert_entry RECORD FILE...");
  return PickConvertEntry(arguments[1], {arguments + 2, arguments + count}) == S_OK ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 2;
}
