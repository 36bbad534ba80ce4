// The stand-in editor on a desktop, with the real plug-in libraries loaded into it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <list>

#include "platform/com_ptr.h"
#include "platform/unique_handle.h"
#include "testbed/editor/editor.h"
#include "ui/window.h"

namespace editor {

struct PluginLibrary {
  // The library's PNG resource, to compare with what a command shows. Throws when it is missing.
  Bitmap Icon(int resource_id) const;

  platform::UniqueModule module;
  Plugin plugin;
  bool started = false;  // Whether its init procedure succeeded.
};

// A top-level window of the editor. Enter and Esc reach it as IDOK and IDCANCEL.
class FrameWindow : public ui::Window {
 public:
  void Create(const wchar_t* title, HWND owner);

  std::function<void(int id)> on_command;

 private:
  bool OnCommand(int id, int code) override;
};

// To be used on one thread, which plays the editor's user-interface thread. A click that opens a
// modal dialog returns when that has closed, so another thread must work the dialog.
class WindowsEditor : public Editor {
 public:
  WindowsEditor();
  ~WindowsEditor() override;

  // Loads a library, shakes hands and starts the plug-in. Throws when the file is no plug-in.
  PluginLibrary& LoadPlugin(const std::filesystem::path& file);
  // Runs the unload procedures; the libraries themselves go with the editor.
  void UnloadPlugins();

  // Dispatches the queued messages, offering each to the plug-ins' filter first.
  void PumpMessages();

  // Shows the preferences window with the plug-ins' pages; gives the last of them.
  ui::WindowRef OpenPreferences();
  void ApplyPreferences();
  void ClosePreferences();
  const FrameWindow& preferences_window() const { return preferences_; }

  std::u16string StringResource(host::ModuleHandle module, int id) const override;
  host::WindowHandle MainWindow() const override { return main_window_.handle(); }
  void MarkTexts(host::WindowHandle dialog, const std::u16string& mark) override;
  void AddPrefsPage(host::WindowHandle page, const std::u16string& title) override;

 private:
  bool IsFiltered(MSG& message) const;

  platform::ComApartment apartment_;
  std::list<PluginLibrary> libraries_;
  FrameWindow main_window_;
  FrameWindow preferences_;
  ui::WindowRef last_page_;
};

}  // namespace editor
