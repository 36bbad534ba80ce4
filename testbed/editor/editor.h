// A stand-in for the PDF editor: it serves every operation of plugins/host/operations.h, on real
// PDF files and on a model of the user interface that tests read and script.
#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testbed/editor/ledger.h"
#include "testbed/editor/model/commands.h"
#include "testbed/editor/model/documents.h"
#include "testbed/editor/plugin.h"
#include "testbed/editor/server.h"
#include "tests/support/places.h"

namespace editor {

// What a test can make go wrong.
struct Mishaps {
  std::optional<int> cancel_at_pump;  // The user cancels during this pump, counted from 1.
  bool save_fails = false;
  bool new_document_lacks_catalog = false;
  bool no_menu_bar = false;
  bool doc_events_refused = false;
  bool prefs_page_refused = false;
};

// The life of one progress dialog.
struct ProgressLog {
  std::u16string title;
  int low = 0, high = 0;
  std::vector<int> positions;
  int pumps = 0;
  std::optional<int> finished_with;
};

struct FunctionTable {
  using Handle = host::HostTable;

  std::string name;
  std::vector<host::HostFunction> entries;
};

// What plug-ins have asked to be called for.
struct Subscriptions {
  std::vector<host::AppEventRecord> app_events;
  std::vector<host::DocEventRecord> doc_events;
  std::vector<host::PrefsPageRecord> prefs_pages;
  std::optional<host::MessageFilterRecord> message_filter;
};

// Only one may exist at a time. Plug-in code that is linked into the same program reaches it after
// `host::Bind(Server::TableManager(), {})`; WindowsEditor loads the real libraries.
class Editor {
 public:
  static constexpr int kBuiltInLanguage = 49001;
  static constexpr char16_t kName[] = u"TesseloPDF";

  Editor();
  virtual ~Editor() = default;

  // Each opens a window and activates it. The first throws std::runtime_error, with a message for
  // the user, when the file is unreadable, no PDF, or locked by a password.
  DocumentWindow& Open(const std::filesystem::path& file);
  DocumentWindow& Open(std::unique_ptr<Pdf> document);
  // Tells the plug-ins, as do Close, SetLanguage and SendAppEvent.
  void Activate(DocumentWindow& window);
  void Close(DocumentWindow& window);
  DocumentWindow* active_window() const { return active_window_; }

  // With a `mark`, every text in that language is the English one with the mark in front.
  void SetLanguage(int id, std::u16string mark = {});
  int language() const { return language_; }
  std::u16string LanguageMark(int id) const;

  void SendAppEvent(int event) const;

  Toolbar* FindToolbar(std::string_view name) const;

  // An entry of a table that a plug-in has exported; null when there is none.
  template <class Signature>
  Signature* Exported(std::string_view table_name, size_t index) const {
    return reinterpret_cast<Signature*>(FindExported(table_name, index));
  }

  // Each handle that plug-ins still own and each breach of a contract; empty after a clean run.
  std::vector<std::string> Complaints() const;

  // What only a desktop can do; see WindowsEditor.
  virtual std::u16string StringResource(host::ModuleHandle, int id) const;
  virtual host::WindowHandle MainWindow() const { return nullptr; }
  virtual void MarkTexts(host::WindowHandle /*dialog*/, const std::u16string& /*mark*/) {}
  virtual void AddPrefsPage(host::WindowHandle /*page*/, const std::u16string& /*title*/) {}

 private:
  host::HostFunction FindExported(std::string_view table_name, size_t index) const;
  void Notify(host::DocumentProc host::DocEventRecord::*event, DocumentWindow& window) const;

  test::ScratchFolder private_folder_;
  DocumentWindow* active_window_ = nullptr;
  int language_ = kBuiltInLanguage;
  std::map<int, std::u16string> language_marks_;

 public:
  Ledger ledger;
  Server server{ledger};

  // For a test to set.
  bool ribbon_mode = true;
  bool ui_suppressed = false;
  Mishaps mishaps;
  std::filesystem::path temp_folder = private_folder_.path();
  std::map<int, std::u16string> string_table;  // For plug-in code that has no resources.
  std::map<std::u16string, std::map<std::u16string, std::u16string>> profile;  // Section, key.

  // For a test to read.
  MenuBar menu_bar;
  std::vector<Toolbar*> toolbars;
  Ribbon ribbon;
  std::list<DocumentWindow> windows;
  std::list<ProgressLog> progress_dialogs;
  std::vector<std::u16string> messages;  // Those of HostUI_MessageBox.
  std::vector<host::WindowHandle> prepared_dialogs;
  std::list<FunctionTable> tables;
  Subscriptions subscriptions;
};

}  // namespace editor
