#include <gmock/gmock.h>

#include "platform/paths.h"
#include "tests/shell/installed_extension.h"
#include "tests/support/places.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using file_manager::CreateHandler;
using file_manager::Initialize;
using file_manager::Invoke;
using file_manager::MakeDrop;
using file_manager::ReadMenu;
using file_manager::WaitForHandOver;
using ContextMenu = InstalledExtension;

constexpr std::string_view kOneDocument = "C:\\a.doc\0\0"sv;

size_t CountListFiles() {
  return std::ranges::count_if(fs::directory_iterator(platform::GetTempFolder()), [](auto& entry) {
    return entry.path().filename().native().starts_with(L"vel");
  });
}

TEST_F(ContextMenu, HandsTheSupportedFilesToTheEditor) {
  const fs::path folder = "C:\\a.pdf";
  fs::create_directory(folder);
  std::vector<fs::path> files;
  for (const wchar_t* name : {L"Отчёт 1.DOCX", L"a.zip", L"readme", L"b.pdfx", L"写真.jpe"}) {
    files.push_back(folder / name);
    test::WriteBytes(files.back(), "");
  }
  const auto handler = CreateHandler();
  ASSERT_EQ(Initialize(handler, MakeDrop(kOneDocument, false).get()), S_OK);
  ASSERT_EQ(Initialize(handler, file_manager::SelectFiles(files).get()), S_OK);

  for (const auto& [offset, option] : {std::pair{2, L"-zerbina"}, {3, L"-combinetopdf"}}) {
    ASSERT_EQ(Invoke(handler, offset), S_OK);
    const auto [parameters, list_file, list] = WaitForHandOver(kEditorFolder);
    EXPECT_EQ(parameters, option + (L" \"" + list_file.native() + L'"'));
    EXPECT_TRUE(list_file.native().starts_with(platform::GetTempFolder() + L"vel"));
    EXPECT_EQ(list, L"C:\\a.pdf\\Отчёт 1.DOCX|C:\\a.pdf\\写真.jpe");
  }
  ASSERT_EQ(Invoke(handler, 1), S_OK);
  EXPECT_EQ(WaitForHandOver(kEditorFolder).parameters, L"");
}

TEST_F(ContextMenu, InsertsTwoEntriesWithTheirPictures) {
  const auto handler = CreateHandler();
  Initialize(handler, MakeDrop(kOneDocument, false).get());
  for (const UINT position : {1u, ~0u}) {
    const platform::UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.get(), MF_STRING, 7, L"Open");
    ASSERT_EQ(handler->QueryContextMenu(menu.get(), position, 100, 103, CMF_NORMAL), 4);

    using testing::_;
    using testing::FieldsAre;
    const auto items = ReadMenu(menu.get());
    ASSERT_THAT(items, testing::ElementsAre(
                           FieldsAre(7, L"Open", _), FieldsAre(101, L"", _),
                           FieldsAre(102, L"Convert to PDF in Velmo TesseloPDF", _),
                           FieldsAre(103, L"Combine supported files in Velmo TesseloPDF...", _)));
    EXPECT_NE(items[2].bitmap, items[3].bitmap);
    for (const HBITMAP bitmap : {items[2].bitmap, items[3].bitmap}) {
      BITMAP facts{};
      GetObjectW(bitmap, sizeof(facts), &facts);
      EXPECT_EQ(std::pair(facts.bmWidth, facts.bmHeight), std::pair(16L, 16L));
    }
  }
}

TEST_F(ContextMenu, AddsNothingWhenItShouldNot) {
  const struct {
    const char* why;
    std::string_view names;
    HRESULT initialized;
    UINT last_id = 200;
    UINT flags = CMF_NORMAL;
  } cases[] = {
      {"no supported file", "C:\\a.zip\0C:\\a.doc\\readme\0\0"sv, S_OK},
      {"no file", "\0"sv, E_INVALIDARG},
      {"a name without an end", "C:\\a.doc\0C:\\b.doc"sv, E_INVALIDARG},
      {"too few ids", kOneDocument, S_OK, 102},
      {"no ids", kOneDocument, S_OK, 99},
      {"only the default is wanted", kOneDocument, S_OK, 200, CMF_DEFAULTONLY},
  };
  for (const auto& [why, names, initialized, last_id, flags] : cases) {
    const auto handler = CreateHandler();
    const platform::UniqueMenu menu(CreatePopupMenu());
    EXPECT_EQ(Initialize(handler, MakeDrop(names, false).get()), initialized) << why;
    EXPECT_EQ(handler->QueryContextMenu(menu.get(), 0, 100, last_id, flags), 0) << why;
    EXPECT_EQ(GetMenuItemCount(menu.get()), 0) << why;
  }
  EXPECT_EQ(Initialize(CreateHandler(), nullptr), E_INVALIDARG);
}

TEST_F(ContextMenu, LeavesNoListFileWhenNothingIsStarted) {
  const auto handler = CreateHandler();
  Initialize(handler, MakeDrop(kOneDocument, false).get());
  const size_t before = CountListFiles();

  CMINVOKECOMMANDINFO by_name{.cbSize = sizeof(by_name), .lpVerb = "open"};
  EXPECT_EQ(handler->InvokeCommand(&by_name), E_INVALIDARG);

  fs::rename(kEditorFolder / "VelmoTesseloPDF.exe", kEditorFolder / "away");
  EXPECT_TRUE(FAILED(Invoke(handler, 2)));
  fs::rename(kEditorFolder / "away", kEditorFolder / "VelmoTesseloPDF.exe");
  EXPECT_EQ(CountListFiles(), before);
}

TEST_F(ContextMenu, HasEmptyVerbsAndHelpTexts) {
  const struct {
    UINT kind, capacity;
    std::string_view buffer;
  } cases[] = {{GCS_VERBA, 1, "\0xx"sv}, {GCS_HELPTEXTW, 1, "\0\0x"sv}, {GCS_VERBW, 0, "xxx"}};
  for (const auto& [kind, capacity, expected] : cases) {
    std::string buffer = "xxx";
    EXPECT_EQ(CreateHandler()->GetCommandString(2, kind, nullptr, buffer.data(), capacity), S_OK);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
