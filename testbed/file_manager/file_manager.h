// What the file manager does with a context-menu handler, which Wine's own never loads. Everything
// here throws when a step fails that no test is about.
#pragma once

#include <shlobj.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/unique_handle.h"

namespace file_manager {

// Copies the extension, and a stand-in editor, to their places below `folder`. Returns the
// extension's path.
std::filesystem::path InstallExtension(const std::filesystem::path& folder);
// Returns the exit code of regsvr32.
DWORD RunRegsvr32(const std::wstring& options, const std::filesystem::path& library);

// The shell's own data object for existing files of one folder.
platform::ComPtr<IDataObject> SelectFiles(std::span<const std::filesystem::path> files);
// A data object whose CF_HDROP data is a header and then these bytes.
platform::ComPtr<IDataObject> MakeDrop(std::string_view names, bool wide);
// The same for any paths, as a search result offers them.
platform::ComPtr<IDataObject> MakeDrop(std::span<const std::filesystem::path> files);

// A new object of the handler that is registered for all file types.
platform::ComPtr<IContextMenu> CreateHandler();
HRESULT Initialize(const platform::ComPtr<IContextMenu>& handler, IDataObject* selection);
HRESULT Invoke(const platform::ComPtr<IContextMenu>& handler, UINT offset);

struct MenuItem {
  UINT id;
  std::wstring text;  // empty for a separator
  HBITMAP bitmap;
};
std::vector<MenuItem> ReadMenu(HMENU menu);

struct HandOver {
  std::wstring parameters;
  std::filesystem::path list_file;  // empty when the parameters name none
  std::wstring list;
};
// Waits until the stand-in editor in `folder` has been started.
HandOver WaitForHandOver(const std::filesystem::path& folder);

}  // namespace file_manager
