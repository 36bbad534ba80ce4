/*
 * Builds the submenu and the toolbar from two tables of commands, keeps their texts and icons in
 * step with the reading state and the language, and takes them down again. Of all that Build
 * creates, only the submenu's handle is kept. The toolbar, its buttons and the menu items are
 * looked up by name each time, so the names used at creation are also the keys for every later
 * change. The lookup helpers pass null along, and the functions that change an item or button
 * return early on it.
 */
#include "plugins/speech/classic_ui.h"

#include <utility>

#include "plugins/host/language.h"
#include "plugins/host/png_bitmap.h"

namespace speech {
namespace {

using namespace host;

constexpr char kToolbarName[] = "Reading";
constexpr char kSubmenuItemName[] = "Read Out Loud";
constexpr char kAnchorItemName[] = "endViewModeGroup";
constexpr Labels kSubmenuLabels{.menu_title = IDS_MENU_READ_OUT_LOUD,
                                .tooltip = IDS_MENU_READ_OUT_LOUD};

// A separator is a Command without an execute procedure. Its checked procedure is cleared
// explicitly because Command supplies a default one.
constexpr Command Separator(const char* name) { return {.classic_name = name, .checked = nullptr}; }
constexpr bool IsSeparator(const Command& command) { return !command.execute; }

// Relabel walks this table for the toolbar too, so a command present only in kToolbarButtons would
// keep its old texts after a change of language.
constexpr Command kMenuItems[] = {
    kReadPage, kReadDocument, Separator("Separate"), kRateUp, kRateDown, Separator("Separate"),
    kStop,
};
constexpr Command kToolbarButtons[] = {
    kReadPage, kReadDocument, Separator("0"), kRateDown, kRateUp, Separator("1"), kStop,
};

HostMenu FindViewMenu() {
  const HostMenuBar bar = HostApp_GetMenuBar();
  return bar ? HostMenuBar_FindMenu(bar, "View") : nullptr;
}

// Accepts a null menu so that it can be chained onto FindViewMenu.
HostMenuItem FindItem(HostMenu menu, const char* name) {
  return menu ? HostMenu_FindItem(menu, name) : nullptr;
}

HostToolButton FindButton(HostToolbar toolbar, const char* name) {
  return toolbar ? HostToolbar_FindButton(toolbar, name) : nullptr;
}

// The tooltip text serves as the description as well, hence one load for both.
void RelabelMenuItem(HostMenuItem item, const Labels& labels) {
  if (!item) return;
  const std::u16string description = LoadUiText(labels.tooltip);
  HostMenuItem_SetTitle(item, LoadUiText(labels.menu_title).c_str());
  HostMenuItem_SetDescription(item, description.c_str());
  HostMenuItem_SetTooltip(item, description.c_str());
}

void RelabelMenuItemByName(HostMenu menu, const char* name, const Labels& labels) {
  RelabelMenuItem(FindItem(menu, name), labels);
}

void RelabelToolButton(HostToolButton button, const Labels& labels) {
  if (!button) return;
  HostToolButton_SetTitle(button, LoadUiText(labels.button_title).c_str());
  HostToolButton_SetTooltip(button, LoadUiText(labels.tooltip).c_str());
}

// Only the read commands fill in active icons; for others the two active states give 0, which is
// no icon of theirs.
int ToolbarIconFor(const Command& command, ReadState state) {
  if (state == ReadState::kReading) return command.active_toolbar_icons.pause;
  if (state == ReadState::kPaused) return command.active_toolbar_icons.resume;
  return command.toolbar_icon;
}

void ShowOnButton(HostToolButton button, const Command& command, ReadState state) {
  if (!button) return;
  // If the icon cannot be loaded, the button keeps its present image and still gets the new texts.
  if (const Owned<HostBitmap> icon = LoadPngBitmap(ToolbarIconFor(command, state))) {
    HostToolButton_SetImage(button, icon.get(), nullptr);
  }
  RelabelToolButton(button, LabelsFor(command, state));
}

// Makes an item that belongs to no menu yet; the caller inserts it. A non-null submenu makes it
// the parent entry of that submenu.
HostMenuItem NewLabelledItem(const char* name, const Labels& labels, bool is_separator,
                             HostMenu submenu) {
  const std::u16string title = LoadUiText(labels.menu_title);
  const HostMenuItem item = HostMenuItem_New(name, title.c_str(), nullptr, is_separator, submenu);
  HostMenuItem_SetDescription(item, LoadUiText(labels.tooltip).c_str());
  HostMenuItem_SetTooltip(item, title.c_str());
  return item;
}

HostMenuItem CreateMenuItem(const Command& command) {
  const HostMenuItem item =
      NewLabelledItem(command.classic_name, command.labels, IsSeparator(command), nullptr);
  HostMenuItem_SetExecuteProc(item, command.execute);
  HostMenuItem_SetEnabledProc(item, command.enabled);
  HostMenuItem_SetCheckedProc(item, command.checked);
  // A key of 0 means that the command has no shortcut.
  if (command.shortcut_key != 0) HostMenuItem_SetShortcut(item, 0, 1, 1, command.shortcut_key);
  return item;
}

// The item count is the index just past the last item, so inserting in table order keeps that
// order: the first goes to 0, the second to 1.
void AppendMenuItem(HostMenu menu, HostMenuItem item) {
  HostMenu_InsertItem(menu, item, HostMenu_GetItemCount(menu));
}

// Without a View menu the submenu stays unattached, but submenu_ still holds it for ShowState and
// Remove.
void InsertReadOutLoudMenu(HostMenu submenu) {
  const HostMenu view = FindViewMenu();
  if (!view) return;
  const HostMenuItem anchor = FindItem(view, kAnchorItemName);
  const int anchor_index = anchor ? HostMenu_GetItemIndex(view, anchor) : -1;
  // Goes right behind the anchor, or at the end when there is none: an anchor at index 4 gives
  // position 5, while a menu of 9 items without the anchor gives 9.
  const int position = anchor_index >= 0 ? anchor_index + 1 : HostMenu_GetItemCount(view);
  HostMenu_InsertItem(view, NewLabelledItem(kSubmenuItemName, kSubmenuLabels, false, submenu),
                      position);
}

HostToolButton CreateToolbarButton(const Command& command) {
  const HostToolButton button = HostToolButton_New(command.classic_name, IsSeparator(command));
  // Separators leave before any icon, text or procedure is set.
  if (IsSeparator(command)) return button;
  ShowOnButton(button, command, ReadState::kStopped);
  HostToolButton_SetExecuteProc(button, command.execute);
  HostToolButton_SetEnabledProc(button, command.enabled);
  HostToolButton_SetCheckedProc(button, command.checked);
  return button;
}

// The toolbar is deliberately not held in an Owned, which would release it on return. Remove finds
// it again by name.
void CreateReadingToolbar() {
  const HostToolbar toolbar = HostToolbar_New(kToolbarName, LoadUiText(IDS_READ).c_str());
  if (!toolbar) return;
  HostToolbar_SetCaption(toolbar, LoadUiText(IDS_TOOLBAR_CAPTION).c_str());
  for (const Command& command : kToolbarButtons) {
    HostToolbar_AddButton(toolbar, CreateToolbarButton(command));
  }
}

// Releasing an item takes it out, so the next one is again the first.
void RemoveSubmenu(Owned<HostMenu> submenu) {
  // The count is read once, before anything is released, so the loop ends even if the editor
  // returns null for an item. With 3 items, index 0 is released three times; the submenu itself
  // follows when the parameter is destroyed.
  for (int left = submenu ? HostMenu_GetItemCount(submenu.get()) : 0; left > 0; --left) {
    if (const HostMenuItem item = HostMenu_GetItem(submenu.get(), 0)) HostMenuItem_Release(item);
  }
}

// Works like RemoveSubmenu: the buttons go first, then the toolbar with its owner.
void RemoveToolbar(Owned<HostToolbar> toolbar) {
  for (int left = toolbar ? HostToolbar_GetButtonCount(toolbar.get()) : 0; left > 0; --left) {
    if (const HostToolButton button = HostToolbar_GetButton(toolbar.get(), 0)) {
      HostToolButton_Release(button);
    }
  }
}

}  // namespace

void ClassicUi::Build() {
  submenu_ = HostMenu_New();
  for (const Command& command : kMenuItems) AppendMenuItem(submenu_, CreateMenuItem(command));
  InsertReadOutLoudMenu(submenu_);
  CreateReadingToolbar();
}

void ClassicUi::Remove() {
  // Clearing submenu_ as it is handed over keeps a second Remove from releasing the same menu, and
  // makes a later ShowState skip the menu item.
  RemoveSubmenu(Owned<HostMenu>(std::exchange(submenu_, nullptr)));
  // The entry in the View menu is an item of its own, separate from the submenu that it opened,
  // and is released separately.
  if (const HostMenuItem item = FindItem(FindViewMenu(), kSubmenuItemName)) {
    HostMenuItem_Release(item);
  }
  RemoveToolbar(Owned<HostToolbar>(HostApp_FindToolbar(kToolbarName)));
}

// The menu item gets new texts only, the toolbar button also a new icon.
void ClassicUi::ShowState(const Command& command, ReadState state) const {
  RelabelMenuItemByName(submenu_, command.classic_name, LabelsFor(command, state));
  ShowOnButton(FindButton(HostApp_FindToolbar(kToolbarName), command.classic_name), command, state);
}

void ClassicUi::Relabel(const ReadingStatus& status) const {
  // Without a menu bar nothing is relabelled, the toolbar included.
  if (!HostApp_GetMenuBar()) return;
  RelabelMenuItemByName(FindViewMenu(), kSubmenuItemName, kSubmenuLabels);
  const HostToolbar toolbar = HostApp_FindToolbar(kToolbarName);
  if (toolbar) {
    HostToolbar_SetTitle(toolbar, LoadUiText(IDS_READ).c_str());
    HostToolbar_SetCaption(toolbar, LoadUiText(IDS_TOOLBAR_CAPTION).c_str());
  }
  for (const Command& command : kMenuItems) {
    // Separators have no texts, and those in the menu share one name, so a lookup could not tell
    // them apart.
    if (IsSeparator(command)) continue;
    // The labels follow the current state, so a read command that stands for Pause is given the
    // Pause text in the new language rather than its own. Icons are left as they are.
    const Labels labels = LabelsFor(command, status.StateOf(command.mode));
    RelabelMenuItemByName(submenu_, command.classic_name, labels);
    RelabelToolButton(FindButton(toolbar, command.classic_name), labels);
  }
}

}  // namespace speech
