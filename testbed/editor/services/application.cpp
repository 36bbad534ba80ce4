#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "testbed/editor/services/services.h"

namespace editor {
namespace {

using Text = const char16_t*;

struct LanguageModule : Resource {
  using Handle = host::HostLanguage;
  explicit LanguageModule(host::ModuleHandle resources) : module(resources) {}

  host::ModuleHandle module;
  int selected = Editor::kBuiltInLanguage;
};

struct Progress : Resource {
  using Handle = host::HostProgress;
  explicit Progress(ProgressLog& progress_log) : log(progress_log) {}

  ProgressLog& log;
};

template <class Record>
const Record& Checked(const Record* record) {
  if (record->size != sizeof(Record)) throw std::invalid_argument("the record has a wrong size");
  return *record;
}

const std::u16string* FindInProfile(const Editor& editor, Text section, Text key) {
  const auto values = editor.profile.find(section);
  if (values == editor.profile.end()) return nullptr;
  const auto value = values->second.find(key);
  return value == values->second.end() ? nullptr : &value->second;
}

void ServeTables(Server& server, Editor& editor) {
  server.Serve(host::HostTables_CreateTable, [&](int entry_count) {
    FunctionTable& table = editor.tables.emplace_back();
    table.entries.resize(entry_count);
    return &table;
  });
  server.Serve(host::HostTables_Register, [](const char* name, int, FunctionTable& table) {
    table.name = name;
    return true;
  });
  server.Serve(host::HostTables_SetEntry,
               [](FunctionTable& table, int index, host::HostFunction function) {
                 table.entries.at(index) = function;
               });
}

void ServeShell(Server& server, Editor& editor) {
  server.Serve(host::HostApp_GetAppName, [](WideString& out) { out.text = Editor::kName; });
  server.Serve(host::HostApp_GetTempFolder,
               [&](WideString& out) { out.text = editor.temp_folder.u16string(); });
  server.Serve(host::HostApp_GetMainWindow, [&] { return editor.MainWindow(); });
  server.Serve(host::HostApp_IsUiSuppressed, [&] { return editor.ui_suppressed; });
  server.Serve(host::HostApp_IsRibbonMode, [&] { return editor.ribbon_mode; });
  server.Serve(host::HostApp_AddPrefsPage, [&](host::WindowHandle, host::WindowHandle page,
                                               Text title) { editor.AddPrefsPage(page, title); });
  server.Serve(host::HostUI_PrepareDialog,
               [&](host::WindowHandle dialog) { editor.prepared_dialogs.push_back(dialog); });
  server.Serve(host::HostUI_MessageBox, [&](Text text, uint32_t, Text, void*, host::WindowHandle) {
    constexpr int kOkButton = 1;
    editor.messages.emplace_back(text);
    return kOkButton;
  });
}

void ServeSubscriptions(Server& server, Subscriptions& subscriptions, const Mishaps& mishaps) {
  server.Serve(host::HostApp_RegisterAppEvents, [&](const host::AppEventRecord* record) {
    subscriptions.app_events.push_back(Checked(record));
    return true;
  });
  server.Serve(host::HostApp_RegisterDocEvents, [&](const host::DocEventRecord* record) {
    if (mishaps.doc_events_refused) return false;
    subscriptions.doc_events.push_back(Checked(record));
    return true;
  });
  server.Serve(host::HostApp_RegisterPrefsPage, [&](const host::PrefsPageRecord* record) {
    if (mishaps.prefs_page_refused) return false;
    subscriptions.prefs_pages.push_back(Checked(record));
    return true;
  });
  server.Serve(host::HostApp_SetMessageFilter, [&](const host::MessageFilterRecord* record) {
    subscriptions.message_filter = Checked(record);
  });
}

void ServeProfile(Server& server, Editor& editor) {
  server.Serve(host::HostApp_ProfileHasSection, [&](Text section) {
    return editor.profile.contains(section) && !editor.profile[section].empty();
  });
  server.Serve(host::HostApp_ProfileSetString,
               [&](Text section, Text key, Text text) { editor.profile[section][key] = text; });
  server.Serve(host::HostApp_ProfileGetString, [&](Text section, Text key, WideString& out) {
    const std::u16string* text = FindInProfile(editor, section, key);
    if (text) out.text = *text;
    return text != nullptr;
  });
  server.Serve(host::HostApp_ProfileSetInt, [&](Text section, Text key, int value) {
    const std::string digits = std::to_string(value);
    editor.profile[section][key].assign(digits.begin(), digits.end());
  });
  server.Serve(host::HostApp_ProfileGetInt, [&](Text section, Text key) {
    const std::u16string* text = FindInProfile(editor, section, key);
    return text ? std::atoi(std::string(text->begin(), text->end()).c_str()) : 0;
  });
}

void ServeLanguage(Server& server, Editor& editor) {
  server.Serve(host::HostLanguage_Load, [&](host::ModuleHandle module) {
    return editor.ledger.Make<LanguageModule>(module);
  });
  server.ServeRelease<LanguageModule>(host::HostLanguage_Release);
  server.Serve(host::HostLanguage_GetCurrentId, [&] { return editor.language(); });
  server.Serve(host::HostLanguage_Select,
               [](LanguageModule& language, int id) { language.selected = id; });
  server.Serve(host::HostLanguage_TranslateDialog,
               [&](LanguageModule& language, host::WindowHandle dialog, int) {
                 editor.MarkTexts(dialog, editor.LanguageMark(language.selected));
               });
  server.Serve(host::HostLanguage_LoadString,
               [&](LanguageModule& language, int id, char16_t* buffer, int byte_size) {
                 std::u16string text = editor.StringResource(language.module, id);
                 if (!text.empty()) text.insert(0, editor.LanguageMark(language.selected));
                 if (buffer) text.copy(buffer, std::max(byte_size, 0) / sizeof(char16_t));
                 return text.size() * sizeof(char16_t);
               });
}

void ServeProgress(Server& server, Editor& editor) {
  server.Serve(host::HostProgress_New, [&](host::WindowHandle) {
    return editor.ledger.Make<Progress>(editor.progress_dialogs.emplace_back());
  });
  server.ServeRelease<Progress>(host::HostProgress_Release);
  server.Serve(host::HostProgress_SetTitle,
               [](Progress& progress, Text title) { progress.log.title = title; });
  server.Serve(host::HostProgress_SetRange, [](Progress& progress, int low, int high) {
    progress.log.low = low;
    progress.log.high = high;
  });
  server.Serve(host::HostProgress_SetPos,
               [](Progress& progress, int at) { progress.log.positions.push_back(at); });
  server.Serve(host::HostProgress_Pump, [](Progress& progress) { ++progress.log.pumps; });
  server.Serve(host::HostProgress_IsCancelled, [&](Progress& progress) {
    return editor.mishaps.cancel_at_pump && progress.log.pumps >= *editor.mishaps.cancel_at_pump;
  });
  server.Serve(host::HostProgress_Finish,
               [](Progress& progress, int result) { progress.log.finished_with = result; });
}

}  // namespace

void ServeApplication(Editor& editor) {
  ServeTables(editor.server, editor);
  ServeShell(editor.server, editor);
  ServeSubscriptions(editor.server, editor.subscriptions, editor.mishaps);
  ServeProfile(editor.server, editor);
  ServeLanguage(editor.server, editor);
  ServeProgress(editor.server, editor);
}

}  // namespace editor
