#include "testbed/editor/win32/windows_editor.h"

#include <stdexcept>
#include <utility>

#include "platform/resources.h"
#include "plugins/host/win32/text.h"

namespace editor {
namespace {

constexpr DWORD kFrameStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr RECT kFrameRect{40, 40, 1000, 800};

void MarkText(ui::WindowRef window, const std::wstring& mark) {
  if (const std::wstring text = window.Text(); !text.empty()) window.SetText(mark + text);
}

}  // namespace

Bitmap PluginLibrary::Icon(int resource_id) const {
  const auto icon = Bitmap::FromPng(platform::ResourceBytes(L"PNG", resource_id, module.get()));
  if (!icon) throw std::runtime_error("there is no icon " + std::to_string(resource_id));
  return *icon;
}

void FrameWindow::Create(const wchar_t* title, HWND owner) {
  const HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, WC_DIALOG, title, kFrameStyle,
                                      kFrameRect.left, kFrameRect.top, ui::Width(kFrameRect),
                                      ui::Height(kFrameRect), owner, nullptr, nullptr, nullptr);
  if (!window || !Subclass(window)) throw std::runtime_error("the editor could not make a window");
}

bool FrameWindow::OnCommand(int id, int) {
  if (on_command) on_command(id);
  return true;
}

WindowsEditor::WindowsEditor() {
  main_window_.Create(host::ToWindows(kName).c_str(), nullptr);
  preferences_.on_command = [this](int id) {
    if (id == IDOK) ApplyPreferences();
    if (id == IDOK || id == IDCANCEL) ClosePreferences();
  };
}

WindowsEditor::~WindowsEditor() {
  UnloadPlugins();
  main_window_.Destroy();
}

PluginLibrary& WindowsEditor::LoadPlugin(const std::filesystem::path& file) {
  platform::UniqueModule module(LoadLibraryW(file.c_str()));
  const FARPROC entry = module ? GetProcAddress(module.get(), "PlugInMain") : nullptr;
  if (!entry) throw std::runtime_error(file.string() + " is not a plug-in");

  const auto id = static_cast<host::PluginId>(libraries_.size() + 1);
  const auto main = reinterpret_cast<host::PlugInMainProc>(host::HostFunction(entry));
  PluginLibrary& library =
      libraries_.emplace_back(PluginLibrary{std::move(module), Handshake(main, id)});
  library.started = library.plugin.Start();
  return library;
}

void WindowsEditor::UnloadPlugins() {
  ClosePreferences();
  for (PluginLibrary& library : libraries_) {
    const host::LifecycleProc unload = std::exchange(library.plugin.unload, nullptr);
    if (unload && unload() != 1) ledger.ReportFault(library.plugin.name + " failed to unload");
  }
  subscriptions = {};
}

void WindowsEditor::PumpMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (IsFiltered(message)) continue;
    if (preferences_.Exists() && IsDialogMessageW(preferences_.handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

ui::WindowRef WindowsEditor::OpenPreferences() {
  ClosePreferences();
  preferences_.Create(L"Preferences", main_window_.handle());
  for (const host::PrefsPageRecord& page : subscriptions.prefs_pages) {
    page.create(page.data, preferences_.handle());
  }
  preferences_.Show();
  return last_page_;
}

void WindowsEditor::ApplyPreferences() {
  for (const host::PrefsPageRecord& page : subscriptions.prefs_pages) page.apply();
}

void WindowsEditor::ClosePreferences() {
  if (!preferences_.Exists()) return;
  for (const host::PrefsPageRecord& page : subscriptions.prefs_pages) page.destroy();
  preferences_.Destroy();
  last_page_ = {};
}

std::u16string WindowsEditor::StringResource(host::ModuleHandle module, int id) const {
  return host::FromWindows(platform::ResourceString(id, static_cast<HMODULE>(module)));
}

void WindowsEditor::MarkTexts(host::WindowHandle dialog, const std::u16string& mark) {
  if (mark.empty()) return;
  const auto parent = static_cast<HWND>(dialog);
  MarkText(ui::WindowRef(parent), host::ToWindows(mark));
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    MarkText(ui::WindowRef(child), host::ToWindows(mark));
  }
}

// The window takes the title and the size of the page that it shows.
void WindowsEditor::AddPrefsPage(host::WindowHandle page, const std::u16string& title) {
  last_page_.Hide();
  last_page_ = ui::WindowRef(static_cast<HWND>(page));
  RECT frame = last_page_.ClientRect();
  AdjustWindowRect(&frame, kFrameStyle, FALSE);
  OffsetRect(&frame, kFrameRect.left - frame.left, kFrameRect.top - frame.top);
  preferences_.Move(frame);
  preferences_.SetText(host::ToWindows(title));
  last_page_.Show();
}

bool WindowsEditor::IsFiltered(MSG& message) const {
  const auto& record = subscriptions.message_filter;
  return record && record->filter(record->data, &message);
}

}  // namespace editor
