#include "testbed/editor/model/commands.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace editor {
namespace {

template <class Pointers>
std::vector<std::string> NamesOf(const Pointers& commands) {
  std::vector<std::string> names;
  for (const auto& command : commands) names.push_back(command->name);
  return names;
}

template <class T>
T* FindNamed(const std::vector<T*>& commands, std::string_view name) {
  for (T* command : commands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

template <class T>
T* FindNamed(std::list<T>& parts, std::string_view name) {
  for (T& part : parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

}  // namespace

bool Command::Click() const {
  if (!execute || !IsEnabled()) return false;
  execute(data);
  return true;
}

void MenuItem::Unlink() {
  if (parent) std::erase(std::exchange(parent, nullptr)->items, this);
  if (submenu) std::exchange(submenu, nullptr)->owner = nullptr;
}

MenuItem* Menu::Find(std::string_view name) const { return FindNamed(items, name); }

void Menu::Insert(MenuItem& item, size_t position) {
  if (item.parent) throw std::logic_error("the item is in a menu already");
  item.parent = this;
  items.insert(items.begin() + std::min(position, items.size()), &item);
}

void Menu::HangOn(MenuItem& item) {
  owner = &item;
  item.submenu = this;
}

void Menu::Unlink() {
  for (MenuItem* item : std::exchange(items, {})) item->parent = nullptr;
  if (owner) std::exchange(owner, nullptr)->submenu = nullptr;
}

std::vector<std::string> Menu::Names() const { return NamesOf(items); }

MenuBar::MenuBar() {
  Menu& view = AddSubmenu(top_, "View");
  for (const char* name : {"Full Screen", "endViewModeGroup", "Toolbars"}) AddItem(view, name);
  Menu& data = AddSubmenu(AddSubmenu(top_, "Comments"), "Comments Data");
  for (const char* name : {"Import", "Export", "Export Highlights", "Send", "Print"}) {
    AddItem(data, name);
  }
}

Menu* MenuBar::Find(std::initializer_list<std::string_view> path) {
  Menu* menu = &top_;
  for (const std::string_view name : path) {
    const MenuItem* item = menu ? menu->Find(name) : nullptr;
    menu = item ? item->submenu : nullptr;
  }
  return menu;
}

void MenuBar::InsertMenu(Menu& menu, std::string name, std::u16string title, size_t position) {
  MenuItem& item = own_items_.emplace_back();
  item.name = std::move(name);
  item.title = std::move(title);
  menu.HangOn(item);
  top_.Insert(item, position);
}

MenuItem& MenuBar::AddItem(Menu& menu, std::string name) {
  MenuItem& item = own_items_.emplace_back();
  item.name = std::move(name);
  menu.Insert(item, menu.items.size());
  return item;
}

Menu& MenuBar::AddSubmenu(Menu& menu, std::string name) {
  Menu& submenu = own_menus_.emplace_back();
  submenu.HangOn(AddItem(menu, std::move(name)));
  return submenu;
}

ToolButton* Toolbar::Find(std::string_view button_name) const {
  return FindNamed(buttons, button_name);
}

std::vector<std::string> Toolbar::Names() const { return NamesOf(buttons); }

RibbonElement* RibbonElements::Find(std::string_view name) const {
  for (const auto& element : list) {
    if (element->name == name) return element.get();
    if (RibbonElement* inner = element->children.Find(name)) return inner;
  }
  return nullptr;
}

RibbonElement& RibbonElements::Add(std::string name, std::u16string title, int position) {
  const auto place = list.begin() + std::min(static_cast<size_t>(position), list.size());
  RibbonElement& element = **list.insert(place, std::make_unique<RibbonElement>());
  element.name = std::move(name);
  element.title = std::move(title);
  return element;
}

std::vector<std::string> RibbonElements::Names() const { return NamesOf(list); }

const Bitmap& RibbonElement::ShownImage() const {
  const auto [own_images, large_index, small_index] = state;
  return own_images ? image : added_images.at(small_index);
}

RibbonPanel* RibbonCategory::Find(std::string_view panel_name) {
  return FindNamed(panels, panel_name);
}

Ribbon::Ribbon() {
  categories.emplace_back().name = "Ribbon_Category_View";
  categories.emplace_back().name = "Ribbon_Category_Review";
}

RibbonCategory* Ribbon::Find(std::string_view category_name) {
  return FindNamed(categories, category_name);
}

RibbonElement* Ribbon::FindElement(std::string_view name) const {
  for (const RibbonCategory& category : categories) {
    for (const RibbonPanel& panel : category.panels) {
      if (RibbonElement* element = panel.elements.Find(name)) return element;
    }
  }
  return nullptr;
}

}  // namespace editor
