/*
 * Offers the summary command on the ribbon or in the menus, depending on the editor's mode; both
 * forms lead to the same execute, enabled and checked callbacks. No handle to the command is kept:
 * relabelling and removal find it again by its internal name. Those names must therefore stay
 * fixed, while the visible texts follow the selected language.
 */
#include "plugins/summary/win32/command.h"

#include "plugins/host/png_bitmap.h"
#include "plugins/summary/resource.h"
#include "plugins/summary/win32/settings_dialog.h"

namespace summary {
namespace {

constexpr char kRibbonCategoryName[] = "Ribbon_Category_Review";
constexpr char kRibbonPanelName[] = "Comment_Panel_Data";
constexpr char kRibbonElementName[] = "Comment_Panel_Summarize";
constexpr int kRibbonButton = 0;
constexpr int kAtEnd = -1;

constexpr char kMenuName[] = "Comments";
constexpr char kSubmenuName[] = "Comments Data";
constexpr char kMenuItemName[] = "Create Comments Summary";
constexpr int kMenuPosition = 4;

void ShowSettingsDialog(void*) {
  // DoModal returns when the dialog has closed, so a temporary object lives long enough.
  CSettingsDlg().DoModal(static_cast<HWND>(HostApp_GetMainWindow()));
}

// A summary repeats the document's content, and so takes the right to copy it.
int IsSummarizeEnabled(void*) {
  const HostDocument document = HostApp_GetActiveDocument();
  // The settings dialog reads the active document without testing for one, so the command has to
  // be disabled while there is none.
  if (!document) return false;
  const PdfPermissions permissions = HostDocument_GetPermissionObject(document);
  // A document without a permission object counts as unrestricted; otherwise the copy bit decides.
  return !permissions || (PdfPermissions_GetFlags(permissions) & kPermissionCopy) != 0;
}

// The command is an action and not a switch, so it carries no check mark.
int IsSummarizeChecked(void*) { return false; }

HostMenu FindCommentsMenu() {
  const HostMenuBar bar = HostApp_GetMenuBar();
  return bar ? HostMenuBar_FindMenu(bar, kMenuName) : nullptr;
}

// Each step hands a null on, so a missing bar, menu or submenu gives null here and in
// FindMenuItem.
HostMenu FindSubmenu() {
  const HostMenu menu = FindCommentsMenu();
  const HostMenuItem item = menu ? HostMenu_FindItem(menu, kSubmenuName) : nullptr;
  return item ? HostMenuItem_GetSubmenu(item) : nullptr;
}

HostMenuItem FindMenuItem() {
  const HostMenu submenu = FindSubmenu();
  return submenu ? HostMenu_FindItem(submenu, kMenuItemName) : nullptr;
}

// The item is released by RemoveSummarizeCommand.
void AddMenuItem(HostMenu menu) {
  const std::u16string title = LoadUiText(IDS_MENU_TITLE);
  // The name is what FindMenuItem looks for; the title is what the user reads.
  const HostMenuItem item = HostMenuItem_New(kMenuItemName, title.c_str(), nullptr, false, nullptr);
  HostMenuItem_SetDescription(item, title.c_str());
  HostMenuItem_SetExecuteProc(item, ShowSettingsDialog);
  HostMenuItem_SetEnabledProc(item, IsSummarizeEnabled);
  HostMenuItem_SetCheckedProc(item, IsSummarizeChecked);
  HostMenu_InsertItem(menu, item, kMenuPosition);
}

RibbonCategory FindReviewCategory() {
  return RibbonBar_FindCategory(HostApp_GetRibbonBar(), kRibbonCategoryName);
}

RibbonElement FindRibbonElement() {
  const RibbonCategory category = FindReviewCategory();
  const RibbonPanel panel =
      category ? RibbonCategory_FindPanel(category, kRibbonPanelName) : nullptr;
  return panel ? RibbonPanel_FindElement(panel, kRibbonElementName) : nullptr;
}

void LabelRibbonElement(RibbonElement element) {
  RibbonElement_SetLabel(element, LoadUiText(IDS_COMMAND_TITLE).c_str());
  RibbonElement_SetTooltip(element, LoadUiText(IDS_TOOLTIP).c_str());
}

void AddSummarizeRibbonElement(RibbonCategory category) {
  const Owned<HostBitmap> large_image = LoadPngBitmap(IDP_COMMAND_LARGE);
  const Owned<HostBitmap> small_image = LoadPngBitmap(IDP_COMMAND_SMALL);
  // A panel that is already there is shared, and its title and picture stay as they are.
  RibbonPanel panel = RibbonCategory_FindPanel(category, kRibbonPanelName);
  if (!panel) {
    panel = RibbonCategory_AddPanel(category, kRibbonPanelName, LoadUiText(IDS_PANEL_TITLE).c_str(),
                                    large_image.get());
  }
  if (!panel) return;
  const RibbonElement element = RibbonItem_GetElement(RibbonPanel_AddElement(
      panel, kRibbonButton, kRibbonElementName, LoadUiText(IDS_COMMAND_TITLE).c_str(), kAtEnd));
  LabelRibbonElement(element);
  RibbonElement_SetImages(element, large_image.get(), small_image.get());
  // The element passes itself as the callbacks' data, though all three ignore their argument.
  RibbonElement_SetProcData(element, element, nullptr);
  RibbonElement_SetExecuteProc(element, ShowSettingsDialog);
  RibbonElement_SetEnabledProc(element, IsSummarizeEnabled);
  RibbonElement_SetCheckedProc(element, IsSummarizeChecked);
}

}  // namespace

// PluginInit returns this result when the interface is not suppressed, so a missing category or
// submenu must not count as a failure.
bool AddSummarizeCommand() {
  if (HostApp_IsRibbonMode()) {
    if (const RibbonCategory category = FindReviewCategory()) AddSummarizeRibbonElement(category);
    return true;
  }
  if (const HostMenu submenu = FindSubmenu()) AddMenuItem(submenu);
  return HostApp_GetMenuBar() != nullptr;
}

// OnLanguageChanged selects the language first, since the texts loaded here depend on it. In
// either mode nothing happens if the command was never added.
void RelabelSummarizeCommand() {
  if (!HostApp_IsRibbonMode()) {
    if (const HostMenuItem item = FindMenuItem()) {
      HostMenuItem_SetTitle(item, LoadUiText(IDS_MENU_TITLE).c_str());
    }
  } else if (const RibbonElement element = FindRibbonElement()) {
    // The title was given when the element was created, and LabelRibbonElement covers just the
    // label and the tooltip, so it is set separately.
    RibbonElement_SetTitle(element, LoadUiText(IDS_COMMAND_TITLE).c_str());
    LabelRibbonElement(element);
  }
}

void RemoveSummarizeCommand() {
  if (HostApp_IsRibbonMode()) return;
  // The item goes before the menu because the search for it passes through that menu.
  if (const HostMenuItem item = FindMenuItem()) HostMenuItem_Release(item);
  if (const HostMenu menu = FindCommentsMenu()) HostMenu_Release(menu);
}

HostMenu InsertTopMenu(const char* name, const std::u16string& title) {
  const HostMenuBar bar = HostApp_GetMenuBar();
  if (!bar) return nullptr;
  const HostMenu menu = HostMenu_New();
  // The count is the index after the last menu: with five menus the new one goes in at 5.
  HostMenuBar_InsertMenu(bar, menu, name, title.c_str(), HostMenuBar_GetMenuCount(bar));
  return menu;
}

}  // namespace summary
