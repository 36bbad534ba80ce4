#include <algorithm>

#include "testbed/editor/services/services.h"

namespace editor {
namespace {

using Name = const char*;
using Text = const char16_t*;

Bitmap CopyOf(const Bitmap* bitmap) { return bitmap ? *bitmap : Bitmap(); }

template <class T>
T* ElementAt(const std::vector<T*>& list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

// Serves an operation that stores its one argument in a member of a T.
template <class T, int Category, int Selector, class Value, class Member>
void ServeSetter(Server& server,
                 host::Operation<Category, Selector, void(typename T::Handle, Value)> operation,
                 Member member) {
  server.Serve(operation, [member](T& object, Value value) { object.*member = value; });
}

template <class T, class Operation>
void ServeShortcut(Server& server, Operation operation) {
  server.Serve(operation, [](T& command, int alt, int shift, int control, int key) {
    command.shortcut = {alt, shift, control, key};
  });
}

void ServeMenus(Server& server, Editor& editor) {
  server.Serve(host::HostApp_GetMenuBar,
               [&] { return editor.mishaps.no_menu_bar ? nullptr : &editor.menu_bar; });
  server.Serve(host::HostMenuBar_GetMenuCount, [](MenuBar& bar) { return bar.MenuCount(); });
  server.Serve(host::HostMenuBar_FindMenu,
               [](MenuBar& bar, Name name) { return bar.Find({name}); });
  server.Serve(host::HostMenuBar_InsertMenu,
               [](MenuBar& bar, Menu& menu, Name name, Text title, int position) {
                 bar.InsertMenu(menu, name, title, position);
                 return true;
               });

  server.Serve(host::HostMenu_New, [&] { return editor.ledger.Make<Menu>(); });
  server.Serve(host::HostMenu_Release, [&](Menu& menu) {
    if (editor.ledger.IsLent(menu)) editor.ledger.Take(menu)->Unlink();
  });
  server.Serve(host::HostMenu_GetItemCount, [](Menu& menu) { return menu.items.size(); });
  server.Serve(host::HostMenu_GetItem,
               [](Menu& menu, int index) { return ElementAt(menu.items, index); });
  server.Serve(host::HostMenu_FindItem, [](Menu& menu, Name name) { return menu.Find(name); });
  server.Serve(host::HostMenu_InsertItem, [](Menu& menu, MenuItem& item, int position) {
    menu.Insert(item, position);
    return true;
  });
  server.Serve(host::HostMenu_GetItemIndex, [](Menu& menu, MenuItem* item) {
    const auto found = std::find(menu.items.begin(), menu.items.end(), item);
    return found == menu.items.end() ? -1 : found - menu.items.begin();
  });
}

void ServeMenuItems(Server& server, Ledger& ledger) {
  server.Serve(host::HostMenuItem_New,
               [&](Name name, Text title, Bitmap* image, int is_separator, Menu* submenu) {
                 MenuItem* item = ledger.Make<MenuItem>();
                 item->name = name;
                 item->title = title;
                 item->image = CopyOf(image);
                 item->is_separator = is_separator;
                 if (submenu) submenu->HangOn(*item);
                 return item;
               });
  server.Serve(host::HostMenuItem_Release, [&](MenuItem& item) { ledger.Take(item)->Unlink(); });
  server.Serve(host::HostMenuItem_GetSubmenu, [](MenuItem& item) { return item.submenu; });
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetTitle, &Command::title);
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetDescription, &MenuItem::description);
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetTooltip, &Command::tooltip);
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetExecuteProc, &Command::execute);
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetEnabledProc, &Command::enabled);
  ServeSetter<MenuItem>(server, host::HostMenuItem_SetCheckedProc, &Command::checked);
  ServeShortcut<MenuItem>(server, host::HostMenuItem_SetShortcut);
}

void ServeToolbars(Server& server, Editor& editor) {
  server.Serve(host::HostApp_FindToolbar, [&](Name name) { return editor.FindToolbar(name); });
  server.Serve(host::HostToolbar_New, [&](Name name, Text title) {
    Toolbar* toolbar = editor.toolbars.emplace_back(editor.ledger.Make<Toolbar>());
    toolbar->name = name;
    toolbar->title = title;
    return toolbar;
  });
  server.Serve(host::HostToolbar_Release, [&](Toolbar& toolbar) {
    const std::unique_ptr<Toolbar> released = editor.ledger.Take(toolbar);
    for (ToolButton* button : released->buttons) button->toolbar = nullptr;
    std::erase(editor.toolbars, released.get());
  });
  server.Serve(host::HostToolbar_GetButtonCount, [](Toolbar& bar) { return bar.buttons.size(); });
  server.Serve(host::HostToolbar_GetButton,
               [](Toolbar& bar, int index) { return ElementAt(bar.buttons, index); });
  server.Serve(host::HostToolbar_FindButton,
               [](Toolbar& bar, Name name) { return bar.Find(name); });
  server.Serve(host::HostToolbar_AddButton, [](Toolbar& bar, ToolButton& button) {
    bar.buttons.push_back(&button);
    button.toolbar = &bar;
  });
  ServeSetter<Toolbar>(server, host::HostToolbar_SetTitle, &Toolbar::title);
  ServeSetter<Toolbar>(server, host::HostToolbar_SetCaption, &Toolbar::caption);
}

void ServeToolButtons(Server& server, Ledger& ledger) {
  server.Serve(host::HostToolButton_New, [&](Name name, int is_separator) {
    ToolButton* button = ledger.Make<ToolButton>();
    button->name = name;
    button->is_separator = is_separator;
    return button;
  });
  server.Serve(host::HostToolButton_Release, [&](ToolButton& button) {
    const std::unique_ptr<ToolButton> released = ledger.Take(button);
    if (released->toolbar) std::erase(released->toolbar->buttons, released.get());
  });
  server.Serve(host::HostToolButton_SetImage,
               [](ToolButton& button, Bitmap* image, Bitmap*) { button.image = CopyOf(image); });
  ServeSetter<ToolButton>(server, host::HostToolButton_SetTitle, &Command::title);
  ServeSetter<ToolButton>(server, host::HostToolButton_SetTooltip, &Command::tooltip);
  ServeSetter<ToolButton>(server, host::HostToolButton_SetExecuteProc, &Command::execute);
  ServeSetter<ToolButton>(server, host::HostToolButton_SetEnabledProc, &Command::enabled);
  ServeSetter<ToolButton>(server, host::HostToolButton_SetCheckedProc, &Command::checked);
}

void ServeRibbon(Server& server, Editor& editor) {
  server.Serve(host::HostApp_GetRibbonBar,
               [&] { return editor.ribbon_mode ? &editor.ribbon : nullptr; });
  server.Serve(host::RibbonBar_FindCategory,
               [](Ribbon& ribbon, Name name) { return ribbon.Find(name); });
  server.Serve(host::RibbonCategory_FindPanel,
               [](RibbonCategory& category, Name name) { return category.Find(name); });
  server.Serve(host::RibbonCategory_AddPanel,
               [](RibbonCategory& category, Name name, Text title, Bitmap* icon) {
                 return &category.panels.emplace_back(RibbonPanel{name, title, CopyOf(icon)});
               });
  server.Serve(host::RibbonPanel_FindElement,
               [](RibbonPanel& panel, Name name) { return panel.elements.Find(name); });
  server.Serve(host::RibbonPanel_AddElement,
               [](RibbonPanel& panel, int, Name name, Text title, int position) {
                 return &panel.elements.Add(name, title, position).item;
               });
  server.Serve(host::RibbonItem_GetElement, [](RibbonItem& item) { return &item.element; });
  ServeSetter<RibbonItem>(server, host::RibbonItem_SetStyle, &RibbonItem::style);
}

void ServeRibbonElements(Server& server) {
  using Element = RibbonElement;
  server.Serve(host::RibbonElement_AddSubElement,
               [](Element& group, int, Name name, Text title, int position, int, int, int) {
                 return &group.children.Add(name, title, position).item;
               });
  ServeSetter<Element>(server, host::RibbonElement_SetTitle, &Command::title);
  ServeSetter<Element>(server, host::RibbonElement_SetLabel, &Element::label);
  ServeSetter<Element>(server, host::RibbonElement_SetTooltip, &Command::tooltip);
  ServeSetter<Element>(server, host::RibbonElement_SetExecuteProc, &Command::execute);
  ServeSetter<Element>(server, host::RibbonElement_SetEnabledProc, &Command::enabled);
  ServeSetter<Element>(server, host::RibbonElement_SetCheckedProc, &Command::checked);
  ServeShortcut<Element>(server, host::RibbonElement_SetShortcut);
  server.Serve(host::RibbonElement_SetProcData,
               [](Element& element, void* data, host::ExecuteProc) { element.data = data; });
  server.Serve(host::RibbonElement_SetImages,
               [](Element& element, Bitmap* large_image, Bitmap* small_image) {
                 element.large_image = CopyOf(large_image);
                 element.image = CopyOf(small_image);
               });
  server.Serve(host::RibbonElement_SetLargeImage,
               [](Element& element, Bitmap* image) { element.large_image = CopyOf(image); });
  server.Serve(host::RibbonElement_AddImage,
               [](Element& element, Bitmap*, Bitmap* small_image, int*, int* small_index) {
                 *small_index = static_cast<int>(element.added_images.size());
                 element.added_images.push_back(CopyOf(small_image));
               });
  server.Serve(host::RibbonElement_SetState,
               [](Element& element, int own_images, int large_index, int small_index) {
                 element.state = {own_images, large_index, small_index};
               });
}

}  // namespace

void ServeCommands(Editor& editor) {
  ServeMenus(editor.server, editor);
  ServeMenuItems(editor.server, editor.ledger);
  ServeToolbars(editor.server, editor);
  ServeToolButtons(editor.server, editor.ledger);
  ServeRibbon(editor.server, editor);
  ServeRibbonElements(editor.server);
}

}  // namespace editor
