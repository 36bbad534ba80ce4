#include "shell/menu_language.h"

#include "platform/registry_key.h"
#include "tests/shell/installed_extension.h"
#include "tests/support/language_cipher.h"
#include "tests/support/places.h"
#include "tests/support/win32/registry.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using platform::RegistryKey;

// Where the x86 editor's installer puts it.
const std::wstring kEditorKey = LR"(SOFTWARE\Velmo Software\Velmo TesseloPDF)";
const std::wstring kChoiceKey =
    LR"(Software\Velmo Software\Velmo TesseloPDF 6.0\Preferences\Languages)";

void WriteLanguageFile(const fs::path& folder, const std::string& part, const std::string& xml) {
  fs::create_directories(folder / "lang" / part);
  test::WriteBytes(folder / "lang" / part / ("lang_" + part + ".xml"), test::Enciphered(xml));
}

class MenuLanguage : public InstalledExtension {
 protected:
  static void SetUpTestSuite() {
    for (const fs::path folder : {"C:\\Texts", "C:\\"}) {
      WriteLanguageFile(folder, "en_us",
                        R"(<L><Strings><S id="102" text="Make PDF"/></Strings></L>)");
    }
    WriteLanguageFile("C:\\Texts", "fr_fr", "no XML");
    WriteLanguageFile("C:\\Texts", "de_de", R"(<L>
        <Strings><S id="102" text="In PDF ändern\tF2"/><S id="104"/></Strings>
        <Dialogs><D id="7" text="Fenster">
          <Group id="1"><C id="2" text="Tief"/></Group><Group><C id="3" text="Daneben"/></Group>
        </D></Dialogs></L>)");
  }

  void TearDown() override {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kEditorKey, KEY_WOW64_32KEY);
    RegDeleteTreeW(HKEY_CURRENT_USER, kChoiceKey.c_str());
  }

  static void Configure(const wchar_t* install_path, const wchar_t* chosen, DWORD code) {
    RegistryKey::Create(HKEY_LOCAL_MACHINE, kEditorKey, KEY_WRITE | KEY_WOW64_32KEY)
        .WriteString(L"InstallPath", install_path);
    const RegistryKey choice = RegistryKey::Create(HKEY_CURRENT_USER, kChoiceKey);
    choice.WriteString(L"nChooseLan", chosen);
    choice.WriteDword(L"langid", code);
  }
};

TEST_F(MenuLanguage, FollowsTheEditorAndFallsBackToTheBuiltInTexts) {
  const wchar_t* built_in = L"Convert to PDF in Velmo TesseloPDF";
  const struct {
    const wchar_t* install_path;
    const wchar_t* chosen;
    DWORD code;
    const wchar_t* text;
  } cases[] = {
      {L"C:\\Texts", L"1", 49016, L"In PDF ändern\tF2"},
      {L"C:\\Texts\\", L"0", 49016, L"Make PDF"},
      {L"C:\\Texts", L"1", 49014, built_in},
      {L"C:\\Texts", L"1", 49027, built_in},
      {L"C:\\Texts", L"1", 49040, built_in},
      {L"", L"1", 49001, built_in},
  };
  fs::current_path("C:\\");
  for (const auto& [install_path, chosen, code, text] : cases) {
    Configure(install_path, chosen, code);
    const auto handler = file_manager::CreateHandler();
    const platform::UniqueMenu menu(CreatePopupMenu());
    file_manager::Initialize(handler, file_manager::MakeDrop("a.txt\0\0"sv, false).get());
    handler->QueryContextMenu(menu.get(), 0, 0, 9, CMF_NORMAL);
    const auto items = file_manager::ReadMenu(menu.get());
    EXPECT_EQ(items.at(1).text, text) << code;
    EXPECT_EQ(items.at(2).text, L"Combine supported files in Velmo TesseloPDF...") << code;
  }
}

TEST_F(MenuLanguage, LooksUpDialogsAndTheirFirstLineOfControls) {
  Configure(L"C:\\Texts", L"1", 49016);
  zerbina::CKWC_Language language;
  ASSERT_TRUE(language.Load());

  wchar_t text[5] = {};
  EXPECT_FALSE(language.LoadString(104, text));
  EXPECT_TRUE(language.GetDialogText(7, text));
  EXPECT_STREQ(text, L"Fens");
  EXPECT_TRUE(language.LookupText("Dialogs", L"7", L"2", text));
  EXPECT_STREQ(text, L"Tief");
  EXPECT_FALSE(language.LookupText("Dialogs", L"7", L"3", text));
}

}  // namespace
