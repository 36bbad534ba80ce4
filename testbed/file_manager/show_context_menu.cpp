// Usage: show_context_menu FILE...
// Prints the entries that the shell extension offers for the files, and what each hands over.
#include <iostream>

#include "platform/text.h"
#include "testbed/file_manager/file_manager.h"

namespace {

namespace fs = std::filesystem;
using platform::Narrow;

void ShowEntries(const std::vector<fs::path>& files) {
  const fs::path editor_folder = "C:\\Editor";
  // Comes first, because CreateHandler finds the class through the registry.
  file_manager::RunRegsvr32(L"", file_manager::InstallExtension(editor_folder));

  // Declared before the handler, so that COM is still initialized when the handler is released.
  const platform::ComApartment apartment;
  const auto handler = file_manager::CreateHandler();
  const platform::UniqueMenu menu(CreatePopupMenu());
  file_manager::Initialize(handler, file_manager::MakeDrop(files).get());
  // The first ID is 0, so each item's ID is also the offset that Invoke wants. The result is the
  // highest offset used plus one, hence 0 for no entries.
  if (handler->QueryContextMenu(menu.get(), 0, 0, 0x7FFF, CMF_NORMAL) == 0) {
    std::cout << "No entries: none of the files is of a supported type.\n";
  }

  for (const file_manager::MenuItem& item : file_manager::ReadMenu(menu.get())) {
    if (item.text.empty()) continue;
    file_manager::Invoke(handler, item.id);
    // Waiting inside the loop lets each record be read and removed before the next entry writes
    // its own.
    const file_manager::HandOver hand_over = file_manager::WaitForHandOver(editor_folder);
    std::cout << Narrow(item.text) << "\n  starts the editor with: " << Narrow(hand_over.parameters)
              << "\n  that file holds: " << Narrow(hand_over.list) << '\n';
  }
}

}  // namespace

int wmain(int count, wchar_t** arguments) try {
  ShowEntries({arguments + 1, arguments + count});
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
