#pragma once

#include "plugins/speech/command_table.h"

namespace speech {

// The "Read Out Loud" submenu of the View menu, and the toolbar "Reading". Whatever of them is
// missing is skipped.
class ClassicUi {
 public:
  void Build();
  void Remove();

  // Gives a read command the texts and the icon for `state`.
  void ShowState(const Command& command, ReadState state) const;
  // Loads every text anew.
  void Relabel(const ReadingStatus& status) const;

 private:
  // Not an Owned<>: by the time the library's statics are destroyed, the editor may be gone.
  host::HostMenu submenu_ = nullptr;
};

}  // namespace speech
