#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <map>
#include <string>

#include "platform/unique_handle.h"
#include "ui/window.h"
#include "updater/module_info.h"

namespace updater {

// The chooser's tree of available modules: a root for each type of module, below it the groups, and
// the modules as leaves. Roots and groups exist only while they hold something.
class CUpdateTree final : public ui::Window {
 public:
  class Owner {
   public:
    // The user has clicked into the tree or moved its selection.
    virtual void OnTreeSelection() = 0;
    virtual void OnTreeDoubleClick() = 0;

   protected:
    ~Owner() = default;
  };

  explicit CUpdateTree(Owner& owner) : owner_(owner) {}

  // The modules must outlive the tree. One of an unknown type is not shown.
  template <class Modules>
  void Fill(const Modules& modules) {
    for (size_t type = 0; type < roots_.size(); ++type) EnsureRoot(type);
    for (const auto& module : modules) Insert(*module);
    DeleteEmptyRoots();
  }
  void Insert(MODULEINFO& module);
  // Null when a root, a group or nothing is selected.
  MODULEINFO* SelectedModule() const;
  // Takes the selected leaf out, and selects the item that followed it. False when none did.
  bool RemoveSelected();

  bool IsEmpty() const { return Relative(nullptr, TVGN_ROOT) == nullptr; }
  bool HasApplicationUpdates() const { return roots_[kApplication] != nullptr; }

 private:
  enum Type : size_t { kBasic, kService, kApplication, kTypeCount };

  void OnAttached() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  ui::Reply OnReflected(const ui::Message& message) override;
  LRESULT OnCustomDraw(NMTVCUSTOMDRAW& draw) const;

  HTREEITEM EnsureRoot(size_t type);
  HTREEITEM EnsureGroup(HTREEITEM root, const std::wstring& name);
  HTREEITEM Append(HTREEITEM parent, std::wstring text, MODULEINFO* module = nullptr);
  bool DeleteIfEmpty(HTREEITEM item);
  void DeleteEmptyRoots();
  HTREEITEM Relative(HTREEITEM item, UINT relation) const;
  MODULEINFO* ModuleOf(HTREEITEM item) const;

  Owner& owner_;
  std::array<HTREEITEM, kTypeCount> roots_{};
  std::map<HTREEITEM, std::wstring> groups_;
  platform::UniqueFont new_module_font_;
};

}  // namespace updater
