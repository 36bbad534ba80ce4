#pragma once

#include <string>
#include <vector>

#include "ui/window_ref.h"
#include "updater/module_info.h"

namespace updater {

enum class ModuleStatus { kWaiting, kDownloading, kSuspended, kInstalling, kCompleted, kFailed };

// The main window's list view: a row for each queued module, with how far it has got.
class QueueView {
 public:
  // Takes over an empty list view and gives it its columns.
  void Attach(ui::WindowRef list);

  bool IsEmpty() const { return rows_.empty(); }
  bool Contains(const MODULEINFO* module) const { return IndexOf(module) >= 0; }
  // Null for a row that does not exist.
  MODULEINFO* ModuleAt(int row) const;
  MODULEINFO* SelectedModule() const;
  MODULEINFO* FirstWaiting() const;
  // The module is being downloaded or installed, or is paused.
  bool IsInProgress(const MODULEINFO* module) const;
  bool HasStatus(const MODULEINFO* module, ModuleStatus status) const;

  void Append(MODULEINFO& module);
  // Both do nothing for a module without a row.
  void SetStatus(const MODULEINFO* module, ModuleStatus status);
  // The row that moves up in its place gets the selection.
  void Remove(const MODULEINFO* module);

 private:
  struct Row {
    MODULEINFO* module;
    ModuleStatus status;
  };

  int IndexOf(const MODULEINFO* module) const;
  void SetCell(int row, int column, std::wstring text) const;

  ui::WindowRef list_;
  std::vector<Row> rows_;
};

}  // namespace updater
