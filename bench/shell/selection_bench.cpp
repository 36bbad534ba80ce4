// How the time that the file manager's thread spends on the menu grows with the selection.
#include "bench/support/measure.h"
#include "testbed/file_manager/file_manager.h"

namespace {

platform::ComPtr<IDataObject> Selection(int count) {
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < count; ++i) {
    files.emplace_back(LR"(C:\Users\Someone\Documents\Report )" + std::to_wstring(i) + L".docx");
  }
  return file_manager::MakeDrop(files);
}

void BuildMenu(IDataObject* selection) {
  const auto handler = file_manager::CreateHandler();
  const platform::UniqueMenu menu(CreatePopupMenu());
  bench::Require(file_manager::Initialize(handler, selection) == S_OK &&
                     handler->QueryContextMenu(menu.get(), 0, 0, 100, CMF_NORMAL) == 4,
                 "the entries are added");
}

}  // namespace

int main() {
  file_manager::RunRegsvr32(L"", file_manager::InstallExtension("C:\\Editor"));
  const platform::ComApartment apartment;
  const auto large = Selection(10'000);
  const auto small = Selection(1'000);
  bench::Compare(
      "selection-scaling", [&] { BuildMenu(large.get()); }, [&] { BuildMenu(small.get()); }, 31,
      10);
}
