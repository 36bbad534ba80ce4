/*
 * Keeps the open windows and the active one, and relays what happens to them to the records in
 * `subscriptions`. Opening a document appends a window and activates it; closing the active one
 * passes activity on to the last window left. Events go out synchronously, so their place among
 * the changes of state decides what a callback finds.
 */
#include "testbed/editor/editor.h"

#include <stdexcept>

#include "testbed/editor/services/services.h"

namespace editor {

Editor::Editor() {
  ServeApplication(*this);
  ServeBitmaps(*this);
  ServeCommands(*this);
  ServeDocuments(*this);
  ServeFonts(*this);
  ServeObjects(*this);
  ServePages(*this);
  ServeStrings(*this);
}

DocumentWindow& Editor::Open(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("there is no such file");
  DocumentWindow& window = windows.emplace_back(std::make_unique<Pdf>(test::ReadBytes(file)));
  // Set before the activation, so that a callback already finds the path.
  window.path = file.u16string();
  Activate(window);
  return window;
}

DocumentWindow& Editor::Open(std::unique_ptr<Pdf> document) {
  DocumentWindow& window = windows.emplace_back(std::move(document));
  Activate(window);
  return window;
}

// on_deactivated goes out while the old window still counts as active, on_activated once the new
// one does. Activating the active window again sends on_activated alone.
void Editor::Activate(DocumentWindow& window) {
  if (active_window_ && active_window_ != &window) {
    Notify(&host::DocEventRecord::on_deactivated, *active_window_);
  }
  active_window_ = &window;
  Notify(&host::DocEventRecord::on_activated, window);
}

// Callbacks run while the window is still in the list; afterwards `window` refers to nothing. If
// it was active, the pointer is cleared before the removal, and the successor gets on_activated
// with no on_deactivated before it.
void Editor::Close(DocumentWindow& window) {
  Notify(&host::DocEventRecord::on_closed, window);
  if (active_window_ == &window) active_window_ = nullptr;
  windows.remove_if([&](const DocumentWindow& other) { return &other == &window; });
  if (!active_window_ && !windows.empty()) Activate(windows.back());
}

void Editor::SetLanguage(int id, std::u16string mark) {
  // Both values are stored before the callbacks run, so that these read the new language.
  language_ = id;
  language_marks_[id] = std::move(mark);
  for (const host::AppEventRecord& record : subscriptions.app_events) {
    if (record.on_language_changed) record.on_language_changed();
  }
}

std::u16string Editor::LanguageMark(int id) const {
  const auto found = language_marks_.find(id);
  return found == language_marks_.end() ? u"" : found->second;
}

void Editor::SendAppEvent(int event) const {
  for (const host::AppEventRecord& record : subscriptions.app_events) {
    if (record.on_event) record.on_event(event);
  }
}

Toolbar* Editor::FindToolbar(std::string_view name) const {
  for (Toolbar* toolbar : toolbars) {
    if (toolbar->name == name) return toolbar;
  }
  return nullptr;
}

std::vector<std::string> Editor::Complaints() const {
  std::vector<std::string> complaints = ledger.faults();
  for (const std::string& kind : ledger.LiveHandles()) complaints.push_back("unreleased " + kind);
  return complaints;
}

std::u16string Editor::StringResource(host::ModuleHandle, int id) const {
  const auto found = string_table.find(id);
  return found == string_table.end() ? u"" : found->second;
}

// A table of that name that is too short for `index` is passed over, and the search goes on.
host::HostFunction Editor::FindExported(std::string_view table_name, size_t index) const {
  for (const FunctionTable& table : tables) {
    if (table.name == table_name && index < table.entries.size()) return table.entries[index];
  }
  return nullptr;
}

void Editor::Notify(host::DocumentProc host::DocEventRecord::*event, DocumentWindow& window) const {
  for (const host::DocEventRecord& record : subscriptions.doc_events) {
    if (record.*event) (record.*event)(record.data, ToHandle(&window));
  }
}

}  // namespace editor
