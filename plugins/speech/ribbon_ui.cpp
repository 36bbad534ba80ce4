#include "plugins/speech/ribbon_ui.h"

#include <initializer_list>
#include <span>

#include "plugins/host/language.h"
#include "plugins/host/png_bitmap.h"

namespace speech {
namespace {

using namespace host;

constexpr char kPanelName[] = "View_Panel_Assistant";
constexpr char kGroupName[] = "View_Read_Read";
constexpr int kAtEnd = -1;

// The images of a read command are added in this order.
enum ImageIndex : int { kNoImage = -1, kPauseImage, kResumeImage };

constexpr Command kGroupElements[] = {kReadPage, kReadDocument, kVolumeUp, kVolumeDown};
constexpr Command kPanelElements[] = {kRateUp, kRateDown, kStop};

RibbonCategory FindCategory() {
  const RibbonBar bar = HostApp_GetRibbonBar();
  return bar ? RibbonBar_FindCategory(bar, "Ribbon_Category_View") : nullptr;
}

RibbonPanel FindPanel(RibbonCategory category) {
  return category ? RibbonCategory_FindPanel(category, kPanelName) : nullptr;
}

RibbonElement FindElement(const char* name) {
  const RibbonPanel panel = FindPanel(FindCategory());
  return panel ? RibbonPanel_FindElement(panel, name) : nullptr;
}

RibbonPanel FindOrAddPanel() {
  const RibbonCategory category = FindCategory();
  if (!category) return nullptr;
  if (const RibbonPanel panel = FindPanel(category)) return panel;
  return RibbonCategory_AddPanel(category, kPanelName, LoadUiText(IDS_READ).c_str(),
                                 LoadPngBitmap(IDP_READ_16).get());
}

void SetTitleAndLabel(RibbonElement element, int text_id) {
  const std::u16string title = LoadUiText(text_id);
  RibbonElement_SetTitle(element, title.c_str());
  RibbonElement_SetLabel(element, title.c_str());
}

void RelabelElement(RibbonElement element, const Labels& labels) {
  if (!element) return;
  SetTitleAndLabel(element, labels.ribbon_title);
  RibbonElement_SetTooltip(element, LoadUiText(labels.tooltip).c_str());
}

RibbonElement AddGroup(RibbonPanel panel) {
  const std::u16string title = LoadUiText(IDS_READ);
  const RibbonItem item = RibbonPanel_AddElement(panel, 0, kGroupName, title.c_str(), kAtEnd);
  RibbonItem_SetStyle(item, 0);
  const RibbonElement group = RibbonItem_GetElement(item);
  RibbonElement_SetLabel(group, title.c_str());
  RibbonElement_SetImages(group, LoadPngBitmap(IDP_READ_32).get(),
                          LoadPngBitmap(IDP_READ_16).get());
  return group;
}

void SetImages(RibbonElement element, const Command& command) {
  RibbonElement_SetImages(element, nullptr, LoadPngBitmap(command.small_icon).get());
  if (command.mode != ReadMode::kNone) {
    for (const int icon : {command.active_small_icons.pause, command.active_small_icons.resume}) {
      int large_index = kNoImage;
      int small_index = kNoImage;
      RibbonElement_AddImage(element, nullptr, LoadPngBitmap(icon).get(), &large_index,
                             &small_index);
    }
  }
  RibbonElement_SetLargeImage(element, LoadPngBitmap(command.large_icon).get());
}

void SetUpElement(RibbonItem item, const Command& command) {
  const RibbonElement element = RibbonItem_GetElement(item);
  Labels labels = command.labels;
  if (command.first_ribbon_tooltip != 0) labels.tooltip = command.first_ribbon_tooltip;
  RelabelElement(element, labels);
  SetImages(element, command);
  if (command.mode != ReadMode::kNone) RibbonElement_SetProcData(element, element, nullptr);
  RibbonElement_SetExecuteProc(element, command.execute);
  RibbonElement_SetEnabledProc(element, command.enabled);
  RibbonElement_SetCheckedProc(element, command.checked);
  if (command.shortcut_key != 0) RibbonElement_SetShortcut(element, 0, 1, 1, command.shortcut_key);
}

void RelabelElements(std::span<const Command> commands, const ReadingStatus& status) {
  for (const Command& command : commands) {
    RelabelElement(FindRibbonElement(command), LabelsFor(command, status.StateOf(command.mode)));
  }
}

}  // namespace

void BuildRibbon() {
  const RibbonPanel panel = FindOrAddPanel();
  if (!panel) return;
  const RibbonElement group = AddGroup(panel);
  for (const Command& command : kGroupElements) {
    const std::u16string title = LoadUiText(command.labels.ribbon_title);
    SetUpElement(
        RibbonElement_AddSubElement(group, 0, command.ribbon_name, title.c_str(), kAtEnd, 0, 0, 0),
        command);
  }
  for (const Command& command : kPanelElements) {
    const std::u16string title = LoadUiText(command.labels.ribbon_title);
    SetUpElement(RibbonPanel_AddElement(panel, 0, command.ribbon_name, title.c_str(), kAtEnd),
                 command);
  }
}

RibbonElement FindRibbonElement(const Command& command) { return FindElement(command.ribbon_name); }

void ShowRibbonState(RibbonElement element, const Command& command, ReadState state) {
  if (!element) return;
  RelabelElement(element, LabelsFor(command, state));
  const ImageIndex active_image = state == ReadState::kPaused ? kResumeImage : kPauseImage;
  const bool idle = state == ReadState::kStopped;
  RibbonElement_SetState(element, idle, kNoImage, idle ? kNoImage : active_image);
}

void RelabelRibbon(const ReadingStatus& status) {
  if (const RibbonElement group = FindElement(kGroupName)) SetTitleAndLabel(group, IDS_READ);
  RelabelElements(kGroupElements, status);
  RelabelElements(kPanelElements, status);
}

}  // namespace speech
