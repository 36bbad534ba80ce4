// Menus, toolbars and the ribbon: what they would show, and what a click would run.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/host/records.h"
#include "testbed/editor/ledger.h"
#include "testbed/editor/model/bitmap.h"

namespace editor {

// What a menu item, a toolbar button and a ribbon element have in common.
struct Command : Resource {
  bool IsEnabled() const { return !enabled || enabled(data); }
  bool IsChecked() const { return checked && checked(data); }
  // Does nothing, and gives false, when the command is disabled.
  bool Click() const;

  std::string name;
  std::u16string title;
  std::u16string tooltip;
  bool is_separator = false;
  Bitmap image;                   // On the ribbon, the small one.
  std::array<int, 4> shortcut{};  // Alt, Shift, Control and the virtual key.
  host::ExecuteProc execute = nullptr;
  host::StateProc enabled = nullptr;
  host::StateProc checked = nullptr;
  void* data = nullptr;
};

struct Menu;

struct MenuItem : Command {
  using Handle = host::HostMenuItem;
  void Unlink();

  std::u16string description;
  Menu* parent = nullptr;
  Menu* submenu = nullptr;
};

struct Menu : Resource {
  using Handle = host::HostMenu;
  MenuItem* Find(std::string_view name) const;
  // A position past the end appends. Throws for an item that is in a menu already.
  void Insert(MenuItem& item, size_t position);
  void HangOn(MenuItem& item);
  void Unlink();
  std::vector<std::string> Names() const;

  std::vector<MenuItem*> items;
  MenuItem* owner = nullptr;
};

// Starts with the editor's "View" and "Comments" menus.
class MenuBar {
 public:
  using Handle = host::HostMenuBar;
  MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // The menu at the end of a path of item names, or null: `Find({"Comments", "Comments Data"})`.
  Menu* Find(std::initializer_list<std::string_view> path);
  int MenuCount() const { return static_cast<int>(top_.items.size()); }
  void InsertMenu(Menu& menu, std::string name, std::u16string title, size_t position);

 private:
  MenuItem& AddItem(Menu& menu, std::string name);
  Menu& AddSubmenu(Menu& menu, std::string name);

  Menu top_;
  std::list<Menu> own_menus_;
  std::list<MenuItem> own_items_;
};

struct Toolbar;

struct ToolButton : Command {
  using Handle = host::HostToolButton;

  Toolbar* toolbar = nullptr;
};

struct Toolbar : Resource {
  using Handle = host::HostToolbar;
  ToolButton* Find(std::string_view button_name) const;
  std::vector<std::string> Names() const;

  std::string name;
  std::u16string title;
  std::u16string caption;
  std::vector<ToolButton*> buttons;
};

struct RibbonElement;

// The elements of a panel or of a group.
struct RibbonElements {
  // Looks inside groups too.
  RibbonElement* Find(std::string_view name) const;
  // A position outside the list appends.
  RibbonElement& Add(std::string name, std::u16string title, int position);
  std::vector<std::string> Names() const;

  std::vector<std::unique_ptr<RibbonElement>> list;
};

struct RibbonItem {
  using Handle = host::RibbonItem;

  RibbonElement& element;
  std::optional<int> style;
};

struct RibbonElement : Command {
  using Handle = host::RibbonElement;
  // The small image that the state selects.
  const Bitmap& ShownImage() const;

  RibbonItem item{*this};
  std::u16string label;
  Bitmap large_image;
  std::vector<Bitmap> added_images;
  std::array<int, 3> state{1, -1, -1};  // The arguments of RibbonElement_SetState.
  RibbonElements children;
};

struct RibbonPanel {
  using Handle = host::RibbonPanel;

  std::string name;
  std::u16string title;
  Bitmap icon;
  RibbonElements elements;
};

struct RibbonCategory {
  using Handle = host::RibbonCategory;
  RibbonPanel* Find(std::string_view panel_name);

  std::string name;
  std::list<RibbonPanel> panels;
};

// Starts with the editor's view and review categories, both without panels.
struct Ribbon {
  using Handle = host::RibbonBar;
  Ribbon();
  RibbonCategory* Find(std::string_view category_name);
  // In any panel.
  RibbonElement* FindElement(std::string_view name) const;

  std::list<RibbonCategory> categories;
};

}  // namespace editor
