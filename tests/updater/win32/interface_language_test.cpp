#include "updater/win32/interface_language.h"

#include "language/win32/read_language_file.h"
#include "language/win32/translate_window.h"
#include "platform/resources.h"
#include "tests/updater/win32/engine_fixture.h"
#include "ui/window_ref.h"
#include "updater/engine_strings.h"
#include "updater/product_names.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/translate_windows.h"

namespace updater {
namespace {

using stand_in::EncipherLanguageFile;
using testing::ElementsAre;
using testing::FieldsAre;
using UniqueWindow = platform::UniqueResource<HWND, DestroyWindow>;

constexpr uint16_t kPlainGerman = 49116;
constexpr wchar_t kBuiltInTitle[] = L"Velmo TesseloPDF Updater";

class InterfaceLanguage : public EngineTest {
 protected:
  static void Select(uint16_t code, const std::string& contents) {
    Put(GetLanguageFilePath(code), contents);
    SelectLanguage(false, code);
  }
};

std::string TitleFile(const std::string& root_attributes) {
  return "<l " + root_attributes + "><Strings><s id='10706' text='\xC3\x9C'/></Strings></l>";
}

HWND AddControl(HWND parent, UINT_PTR id) {
  return CreateWindowW(L"STATIC", L"old", WS_CHILD, 5, 6, 7, 8, parent, reinterpret_cast<HMENU>(id),
                       nullptr, nullptr);
}

// The text, then left, top, width and height within the parent.
auto Describe(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return std::tuple(ui::WindowRef(window).Text(), place.left, place.top, place.right - place.left,
                    place.bottom - place.top);
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    wchar_t text[32] = {};
    GetMenuStringW(menu, position, text, std::size(text), MF_BYPOSITION);
    texts.push_back(text);
    for (const std::wstring& inner : MenuTexts(GetSubMenu(menu, position))) texts.push_back(inner);
  }
  return texts;
}

TEST_F(InterfaceLanguage, AFileIsUsedOnlyWhenItFitsItsName) {
  const struct {
    uint16_t code;
    std::string contents;
    bool used;
  } cases[] = {
      {language::kGerman, EncipherLanguageFile(TitleFile("language='de_de'")), true},
      {language::kGerman, EncipherLanguageFile(TitleFile("")), true},
      {language::kGerman, EncipherLanguageFile(TitleFile("language='fr_fr'")), false},
      {language::kGerman, TitleFile(""), false},
      {language::kGerman, "", false},
      {language::kEnglish, EncipherLanguageFile(TitleFile("")), false},
      {kPlainGerman, TitleFile("language='fr_fr'"), true},
      {kPlainGerman, TitleFile("") + std::string(language::kLongestFile, ' '), false},
  };
  for (const auto& [code, contents, used] : cases) {
    Select(code, contents);
    EXPECT_EQ(GetAppTitle(), used ? L"\u00DC" : kBuiltInTitle);
    EXPECT_EQ(GetProductName(), L"Velmo TesseloPDF");
  }
  EXPECT_EQ(GetLanguageFilePath(kPlainGerman),
            program_folder_ / "lang" / "de_de" / "mts_lang_de_de.xml");
  EXPECT_EQ(GetCurrentLanguageName(), L"mts_lang_de_de");

  service_.Override(settings::kLanguageFileKey, L"another key");
  Select(language::kGerman, cases[0].contents);
  EXPECT_EQ(GetAppTitle(), kBuiltInTitle);
}

TEST_F(InterfaceLanguage, TheEditorsChoiceCountsOnlyWhenItWasMade) {
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"langid", L"49014d");
  EXPECT_EQ(ChooseLanguageCode(), language::kBuiltIn);
  WriteRegistryString(HKEY_CURRENT_USER, language::kChoiceKey, L"nChooseLan", L"1");
  EXPECT_EQ(GetLanguageCodeName(), L"fr_fr");
  ReloadLanguage();
  EXPECT_EQ(GetCurrentLanguageName(), L"lang_en_us") << "the French file is missing";

  DeleteRegistryValue(HKEY_CURRENT_USER, language::kChoiceKey, L"langid");
  ReloadLanguage();
  EXPECT_EQ(GetCurrentLanguageName(), L"");

  SaveLanguageId(language::kGerman);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"langid"), L"49016d");
}

TEST_F(InterfaceLanguage, ATranslationThatDoesNotFitItsArgumentsGivesWay) {
  const auto format = [](const std::string& text) {
    Select(kPlainGerman, "<l><Strings><s id='10792' text='" + text + "'/></Strings></l>");
    return FormatLanguageString(IDS_QUIT_ADDON_DOWNLOAD, {L"X"});
  };
  EXPECT_EQ(format("%s beenden?"), L"X beenden?");
  for (const char* hostile : {"%n", "%s%s%s", "%x %s"}) {
    EXPECT_EQ(format(hostile),
              L"X is downloading the add-ons now,  are you sure you want to quit?");
  }
}

TEST_F(InterfaceLanguage, DialogsGetTextsAndPlacesAtEveryDepth) {
  Select(kPlainGerman,
         R"(<l><Dialogs>
      <d id="77" text="Titel" left="0" top="0" width="300" height="200">
      <c id="1" text="eins" left="10" top="0" width="30" height="40"/>
      <c id="2" text="zwei"/>
      <c id="3" left="1" top="1" width="1" height="1"/>
      </d></Dialogs></l>)");
  const UniqueWindow dialog(
      CreateWindowW(L"STATIC", L"", WS_POPUP, 50, 60, 70, 80, nullptr, nullptr, nullptr, nullptr));
  const HWND outer = AddControl(dialog.get(), 1);
  const HWND inner = AddControl(outer, 2);
  const HWND without_text = AddControl(dialog.get(), 3);

  ApplyToDialog(dialog.get(), 77);
  EXPECT_THAT(Describe(dialog.get()), FieldsAre(L"Titel", 50, 60, 300, 200));
  EXPECT_THAT(Describe(outer), FieldsAre(L"eins", 10, 0, 30, 40));
  EXPECT_THAT(Describe(inner), FieldsAre(L"zwei", 5, 6, 7, 8));
  EXPECT_THAT(Describe(without_text), FieldsAre(L"old", 5, 6, 7, 8));

  language::ApplyWindowEntry(outer, {L"", 11, 0, 200, 100}, 144);
  EXPECT_THAT(Describe(outer), FieldsAre(L"eins", 16, 0, 300, 150));
}

TEST_F(InterfaceLanguage, MenusAreTranslatedByKeyAndRestored) {
  Select(kPlainGerman, R"(<l><Menus>
      <m id="500"><p id="|1" text="Ansicht"><i id="2" text="Lupe"/><p id="|1|2" text="Mehr"/></p>
                  <i id="3" text="Tief\tT"/></m>
      <m id="128"><p id="|0" text="by position"/><p id="View\tV" text="Ansicht"/></m>
      </Menus></l>)");
  const HINSTANCE module = platform::CurrentModule();
  const platform::UniqueMenu menu(LoadMenuW(module, MAKEINTRESOURCEW(500)));
  const std::vector<std::wstring> built_in = MenuTexts(menu.get());

  ApplyMenuLanguage(module, menu.get(), 500);
  EXPECT_THAT(MenuTexts(menu.get()),
              ElementsAre(L"File", L"Open", L"Ansicht", L"Lupe", L"", L"Mehr", L"Tief\tT"));
  EXPECT_TRUE(GetMenuState(menu.get(), 2, MF_BYCOMMAND) & MF_CHECKED);
  ApplyMenuLanguage(module, menu.get(), 128);
  EXPECT_THAT(MenuTexts(menu.get()),
              ElementsAre(L"File", L"Open", L"Ansicht", L"Zoom", L"", L"More", L"Deep"));
  FreeLanguageFile();
  ApplyMenuLanguage(module, menu.get(), 500);
  EXPECT_EQ(MenuTexts(menu.get()), built_in);
}

}  // namespace
}  // namespace updater
