// The product's life on a new machine, with the package of the architecture under test. Polyforge
// is the only program taken from the build folder: every other runs from the place where the
// package has put it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "language/language_codes.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "plugins/summary/summary_settings.h"
#include "settings/product.h"
#include "testbed/editor/win32/windows_editor.h"
#include "testbed/file_manager/file_manager.h"
#include "testbed/summary/dialog_user.h"
#include "testbed/update_service/packages.h"
#include "testbed/update_service/update_service.h"
#include "testbed/voice/engine.h"
#include "tests/summary/workbench.h"
#include "tests/support/win32/folder_rights.h"
#include "tests/support/win32/item_views.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/registry.h"
#include "updater/app/resources/ids.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::RegistryKey;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr std::chrono::minutes kInstallerPatience(3);
constexpr int kLayouts = static_cast<int>(summary::Layout::kNumbersSingle) + 1;

const std::wstring kMakerKey = LR"(SOFTWARE\Velmo Software)";
const std::wstring kEditorKey = kMakerKey + LR"(\Velmo TesseloPDF)";
const std::wstring kSearchServerKey = LR"(SOFTWARE\Microsoft\Office Server\14.0)";
const std::wstring kSearchFilterKey = kSearchServerKey + LR"(\Search\Setup\Filters\.pdf)";
const std::wstring kUninstallKey =
    LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\)"s + settings::kProductCode;
const std::wstring kExtensionKey = LR"(*\ShellEx\ContextMenuHandlers\Velmo_Zerbina)";
const std::wstring kExtensionClassKey = L"CLSID\\"s + settings::kZerbinaClsid;

// One text for each reader: the shell extension, Tendmate and Pactview.
constexpr char kGermanTexts[] = R"(<Language language="de_de"><Strings>
    <S id="102" text="In PDF umwandeln"/>
    <S id="10709" text="Programmänderungen"/>
    <S id="40003" text="Weiter"/></Strings></Language>)";

std::wstring Quoted(const fs::path& path) { return L'"' + path.native() + L'"'; }

void Copy(const fs::path& source, const fs::path& target) {
  fs::create_directories(target.parent_path());
  fs::copy_file(source, target);
}

// Waits for the program and for all that it has started.
bool HasEnded(const test::Program& program) {
  return test::WaitUntil([&] { return program.ProcessCount() == 0; });
}

// Empty when no editor is installed.
fs::path InstallPath() {
  const auto key = RegistryKey::Open(HKEY_LOCAL_MACHINE, kEditorKey, KEY_READ | KEY_WOW64_32KEY);
  return key.ReadString(L"InstallPath").value_or(L"");
}

// Every line of text on the document's pages.
std::vector<std::string> ShownText(host::PdfDocument document) {
  std::vector<std::string> lines;
  for (int page = 0; page < host::PdfDocument_GetPageCount(document); ++page) {
    for (std::string& line : summary::ShownOn(host::PdfDocument_GetPageDict(document, page))) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

// Polyforge keeps the packages that it has installed, for repairs, until it removes the product.
std::vector<fs::path> CachedPackages() {
  const fs::path cache = platform::GetShellFolder(CSIDL_COMMON_APPDATA) + L"\\Package Cache";
  std::vector<fs::path> ours;
  std::error_code no_folder;
  for (const auto& entry : fs::directory_iterator(cache, no_folder)) {
    if (entry.path().filename().native().starts_with(settings::kProductCode)) ours.push_back(entry);
  }
  return ours;
}

bool KeyExists(HKEY root, const std::wstring& path, REGSAM view) {
  return static_cast<bool>(RegistryKey::Open(root, path, KEY_READ | view));
}

// Sieveset reads and writes the search server's keys where 64-bit programs see them.
bool SearchFilterRegistered() {
  return KeyExists(HKEY_LOCAL_MACHINE, kSearchFilterKey, KEY_WOW64_64KEY);
}

std::optional<DWORD> RunPolyforge(const std::wstring& options) {
  const test::Program polyforge(test::BinFolder() / "Polyforge.exe", options);
  return polyforge.WaitForExit(kInstallerPatience);
}

class NewUser : public testing::Test {
 protected:
  NewUser() {
    RegistryKey::Create(HKEY_LOCAL_MACHINE, kSearchServerKey, KEY_WRITE | KEY_WOW64_64KEY)
        .WriteDword(L"OfficeServerSearch", 1);
    file_manager::RunRegsvr32(L"", test::BinFolder() / "standin_browser.dll");
    for (const fs::path& file : documents_) test::WriteBytes(file, "");
  }

  void Install() {
    ASSERT_EQ(RunPolyforge(L"/quiet"), 0u);
    product_ = InstallPath();
    ASSERT_TRUE(fs::is_directory(product_));
    EXPECT_TRUE(SearchFilterRegistered());
    EXPECT_THAT(CachedPackages(), Not(IsEmpty()));
    // The package is an x86 one in either build, but the shell extension is the x64 one.
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kExtensionClassKey, KEY_WOW64_64KEY));
    installed_files_ = FilesOfProduct();

    // The editor's own files, which the maker's package has and ours has not. Each build of the
    // search filter names its architecture when it is registered.
    Copy(test::BinFolder() / "list_receiver.exe", product_ / "VelmoTesseloPDF.exe");
    // The filter must carry the publisher's signature to be registered, in a folder that only
    // administrators and the system can change, as the program folder's rights make it.
    EXPECT_TRUE(test::MakeFolder(FilterFolder(), test::kAdministratorsOnlyRights));
    const auto install_filter = [&](const fs::path& built, const char* name) {
      test::WriteBytes(FilterFolder() / name,
                       stand_in::Sign(test::ReadBytes(built), stand_in::Signer::kPublisher));
    };
    install_filter(test::X64BinFolder() / "standin_filter.dll", "Pagesift_x64.dll");
    if (sizeof(void*) == 4)
      install_filter(test::BinFolder() / "standin_filter.dll", "Pagesift.dll");
    Copy(test::SourceFolder() / "testbed/agreement/sample_agreement.htm", Agreement());
  }

  void AcceptTheAgreement(const std::wstring& arguments, const std::wstring& button_text) {
    const fs::path registered = FilterFolder() / "registered";
    fs::remove(registered);
    const test::Program viewer(Installed("Pactview.exe"), arguments);
    const ui::WindowRef dialog = test::WaitForWindow({.window_class = L"VELMO_ULA"});
    EXPECT_EQ(dialog.Item(IDOK).Text(), button_text);
    test::Click(dialog, IDOK);
    EXPECT_EQ(viewer.WaitForExit(), 1u);
    EXPECT_THAT(test::ReadBytes("C:\\browser.log"), HasSubstr(Agreement().string()));
    // Windows is 64-bit, so the filter is the x64 one, registered by the 64-bit regsvr32. Wine
    // reads the filter's folder back as the user's, which no administrator's program may trust.
    if (test::SystemKeepsRights()) {
      EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(registered); }));
      EXPECT_TRUE(HasEnded(viewer));
      EXPECT_EQ(test::ReadBytes(registered),
                "x64\n" + (FilterFolder() / "Pagesift_x64.dll").string());
    } else {
      EXPECT_TRUE(HasEnded(viewer));
      EXPECT_FALSE(fs::exists(registered));
    }
  }

  void SummariseAndListen() {
    const platform::ComApartment apartment;
    voice::Engine voice;
    editor::WindowsEditor editor;
    host::Bind(editor::Server::TableManager(), {});
    for (const auto& plugin : fs::directory_iterator(product_ / "plugins")) {
      ASSERT_TRUE(editor.LoadPlugin(plugin).started) << plugin;
    }

    summary::SourceText plan;
    plan.AddPage({});
    plan.AddPage({summary::Note("Too high")});
    test::WriteBytes(desk_ / "plan.pdf", plan.Bytes());
    editor::DocumentWindow& window = editor.Open(desk_ / "plan.pdf");
    window.view.pages.at(0).page.text = u"The bridge.";
    window.view.pages.at(1).page.text = u"The cost.";

    const editor::Command* summarise = editor.ribbon.FindElement(testbed::kSummarizeElement);
    const editor::Command* read = editor.ribbon.FindElement("View_Read_Document");
    ASSERT_TRUE(summarise && read);

    for (int layout = 0; layout < kLayouts; ++layout) {
      editor.Activate(window);  // Each summary opens in a window of its own, which becomes active.
      const auto choose_layout = [&](ui::WindowRef dialog) {
        test::Click(dialog, IDC_LINES_SEPARATE + layout);
        test::Click(dialog, IDOK);
      };
      EXPECT_THAT(testbed::UseSettingsDialog(*summarise, choose_layout), IsEmpty()) << layout;
      ASSERT_EQ(editor.windows.size(), 2u + layout);
      EXPECT_THAT(ShownText(editor::ToHandle(editor.windows.back().document.get())),
                  Contains("Too high"))
          << layout;
    }

    editor.Activate(window);
    read->Click();
    while (voice.EndStream()) editor.PumpMessages();
    const auto says = [](auto text) { return Field(&voice::Utterance::text, text); };
    EXPECT_THAT(voice.utterances,
                ElementsAre(says(HasSubstr(L"The bridge.")),
                            says(AllOf(HasSubstr(L"The cost."), HasSubstr(L"Too high")))));

    editor.UnloadPlugins();
    EXPECT_THAT(editor.Complaints(), IsEmpty());
  }

  // The x64 extension loads into the 64-bit file manager only, which a program of its own plays.
  void ConvertFromTheFileManager(const std::wstring& entry_text) {
    const fs::path entry = desk_ / "entry.txt";
    const test::Program file_manager(
        test::X64BinFolder() / "pick_convert_entry.exe",
        Quoted(entry) + L' ' + Quoted(documents_[0]) + L' ' + Quoted(documents_[1]));
    ASSERT_EQ(file_manager.WaitForExit(), 0u);
    EXPECT_EQ(platform::Widen(test::ReadBytes(entry)), entry_text);
    const file_manager::HandOver hand_over = file_manager::WaitForHandOver(product_);
    EXPECT_THAT(hand_over.parameters, StartsWith(L"-zerbina "));
    EXPECT_EQ(hand_over.list, documents_[0].native() + L'|' + documents_[1].native());
  }

  // As the editor does when its user picks a language that is not there yet. The file comes in a
  // package, since the shell extension does not read the plain ones of the language service.
  void SwitchToGerman() {
    Offer("lang_de_de", "basic",
          {{"+lang+de_de+lang_de_de.xml", stand_in::EncipherLanguageFile(kGermanTexts)}});
    const test::Program updater(Installed("Tendmate.exe"), L"-updater -type lang_de_de");
    const ui::WindowRef window = test::WaitForWindow({.window_class = MAIN_WINDOW_CLASS});
    test::Click(window, IDC_ACTION);
    ASSERT_EQ(test::WaitForText(window.Item(IDC_ACTION), L"&OK"), L"&OK");
    test::Click(window, IDC_ACTION);
    EXPECT_EQ(updater.WaitForExit(), 0u);
    ASSERT_TRUE(fs::exists(GermanFile()));

    const auto choice = RegistryKey::Create(HKEY_CURRENT_USER, language::kChoiceKey);
    choice.WriteString(language::kChoiceMadeValue, L"1");
    choice.WriteString(language::kChoiceCodeValue, std::to_wstring(language::kGerman));
  }

  // Without arguments Tendmate works from a temporary copy, which must bring the language along
  // and still install into the product's folder.
  void UpdateInGerman() {
    Offer("Editor7", "updater", {{"+new.txt", "Version 7"}});
    const test::Program updater(Installed("Tendmate.exe"));
    const ui::WindowRef chooser = test::WaitForWindow({.control = IDC_AVAILABLE});
    EXPECT_EQ(test::TreeOutline(chooser.Item(IDC_AVAILABLE)), L"Programmänderungen[Editor7]");

    const test::Program user(test::BinFolder() / "updater_user.exe",
                             Quoted(desk_.path()) + L" Editor7");
    EXPECT_EQ(user.WaitForExit(kInstallerPatience), 0u);
    EXPECT_TRUE(HasEnded(updater));
    EXPECT_EQ(test::ReadBytes(product_ / "new.txt"), "Version 7");
  }

  void Remove() {
    ASSERT_EQ(RunPolyforge(L"/quiet /uninstall"), 0u);
    for (const fs::path& file : installed_files_) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_THAT(CachedPackages(), IsEmpty());
    for (const REGSAM view : test::kRegistryViews) {
      EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMakerKey, view)) << view;
      EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kSearchFilterKey, view)) << view;
      EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, view)) << view;
      EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kExtensionKey, view)) << view;
      EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kExtensionClassKey, view)) << view;
    }
  }

  fs::path GermanFile() const { return product_ / "lang\\de_de\\lang_de_de.xml"; }

 private:
  fs::path Agreement() const { return product_ / "license\\license.htm"; }
  fs::path FilterFolder() const { return product_ / "Velmo PDF IFilter"; }

  std::vector<fs::path> FilesOfProduct() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(product_)) {
      if (entry.is_regular_file()) files.push_back(entry);
    }
    return files;
  }

  // Wherever the package has put it: only the program's behaviour says whether the place is right.
  fs::path Installed(const fs::path& name) const {
    const auto found = std::ranges::find(installed_files_, name, &fs::path::filename);
    if (found == installed_files_.end()) throw std::runtime_error(name.string() + " is missing");
    return *found;
  }

  // Makes the service list one module, whose signed setup program installs the files.
  void Offer(const std::string& name, const std::string& type,
             const std::vector<stand_in::PackedFile>& files) {
    const std::string package = stand_in::PackUpdate({{"setup.exe", type}}, files);
    const std::wstring url = service_.Serve("/" + name + ".vzip", {.body = package});
    service_.Serve(
        stand_in::kUpdateListPath,
        {.body = "<addons><addon result='true' version='7.0.0.1' name='" + name + "' title='" +
                 name + "' module_type='" + type + "' size='" + std::to_string(package.size()) +
                 "B' url='" + platform::Narrow(url) + "'/></addons>"});
  }

  stand_in::UpdateService service_;
  const test::ScratchFolder desk_;
  const std::vector<fs::path> documents_ = {desk_ / "letter.txt", desk_ / L"Brücke.png"};
  fs::path product_;
  std::vector<fs::path> installed_files_;
};

TEST_F(NewUser, InstallsUsesUpdatesAndRemovesTheProduct) {
  ASSERT_NO_FATAL_FAILURE(Install());
  AcceptTheAgreement(L"", L"Next");
  SummariseAndListen();
  ConvertFromTheFileManager(L"Convert to PDF in Velmo TesseloPDF");

  ASSERT_NO_FATAL_FAILURE(SwitchToGerman());
  UpdateInGerman();
  AcceptTheAgreement(L"-lang " + Quoted(GermanFile()), L"Weiter");
  ConvertFromTheFileManager(L"In PDF umwandeln");

  Remove();
}

}  // namespace
