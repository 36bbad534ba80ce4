#include "updater/app/queue_view.h"

#include <commctrl.h>

#include <algorithm>

#include "updater/app/resources/ids.h"
#include "updater/paths.h"
#include "updater/win32/interface_language.h"

namespace updater {
namespace {

enum Column { kTitleColumn, kVersionColumn, kFileColumn, kStatusColumn, kColumnCount };

struct ColumnHead {
  UINT text;
  int width;
};

constexpr ColumnHead kColumnHeads[kColumnCount] = {{IDS_COLUMN_MODULE, 160},
                                                   {IDS_COLUMN_VERSION, 120},
                                                   {IDS_COLUMN_FILE, 180},
                                                   {IDS_COLUMN_STATUS, 150}};

// In the order of ModuleStatus.
constexpr UINT kStatusTexts[] = {IDS_STATUS_WAITING,   IDS_STATUS_DOWNLOADING,
                                 IDS_STATUS_SUSPENDED, IDS_STATUS_INSTALLING,
                                 IDS_STATUS_COMPLETED, IDS_STATUS_FAILED};

}  // namespace

void QueueView::Attach(ui::WindowRef list) {
  list_ = list;
  list_.Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int index = 0; index < kColumnCount; ++index) {
    std::wstring text = LoadLanguageString(kColumnHeads[index].text);
    LVCOLUMNW column{
        .mask = LVCF_TEXT | LVCF_WIDTH, .cx = kColumnHeads[index].width, .pszText = text.data()};
    list_.Send(LVM_INSERTCOLUMNW, index, &column);
  }
}

MODULEINFO* QueueView::ModuleAt(int row) const {
  return row >= 0 && row < std::ssize(rows_) ? rows_[row].module : nullptr;
}

MODULEINFO* QueueView::SelectedModule() const {
  constexpr WPARAM kFromTheTop = -1;
  return ModuleAt(static_cast<int>(list_.Send(LVM_GETNEXTITEM, kFromTheTop, LVNI_SELECTED)));
}

MODULEINFO* QueueView::FirstWaiting() const {
  const auto row = std::ranges::find(rows_, ModuleStatus::kWaiting, &Row::status);
  return row != rows_.end() ? row->module : nullptr;
}

bool QueueView::IsInProgress(const MODULEINFO* module) const {
  return HasStatus(module, ModuleStatus::kDownloading) ||
         HasStatus(module, ModuleStatus::kSuspended) ||
         HasStatus(module, ModuleStatus::kInstalling);
}

bool QueueView::HasStatus(const MODULEINFO* module, ModuleStatus status) const {
  const int row = IndexOf(module);
  return row >= 0 && rows_[row].status == status;
}

void QueueView::Append(MODULEINFO& module) {
  const int row = static_cast<int>(rows_.size());
  rows_.push_back({&module, ModuleStatus::kWaiting});
  const LVITEMW item{.iItem = row};
  list_.Send(LVM_INSERTITEMW, 0, &item);
  SetCell(row, kTitleColumn, module.title);
  SetCell(row, kVersionColumn, module.version);
  SetCell(row, kFileColumn, GetFileNamePart(module.package_path));
  SetStatus(&module, ModuleStatus::kWaiting);
}

void QueueView::SetStatus(const MODULEINFO* module, ModuleStatus status) {
  const int row = IndexOf(module);
  if (row < 0) return;
  rows_[row].status = status;
  SetCell(row, kStatusColumn, LoadLanguageString(kStatusTexts[static_cast<int>(status)]));
}

void QueueView::Remove(const MODULEINFO* module) {
  const int row = IndexOf(module);
  if (row < 0) return;
  rows_.erase(rows_.begin() + row);
  list_.Send(LVM_DELETEITEM, row);
  const LVITEMW selected{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
  list_.Send(LVM_SETITEMSTATE, row, &selected);
}

int QueueView::IndexOf(const MODULEINFO* module) const {
  const auto row = std::ranges::find(rows_, module, &Row::module);
  return row != rows_.end() ? static_cast<int>(row - rows_.begin()) : -1;
}

void QueueView::SetCell(int row, int column, std::wstring text) const {
  const LVITEMW cell{.iSubItem = column, .pszText = text.data()};
  list_.Send(LVM_SETITEMTEXTW, row, &cell);
}

}  // namespace updater
