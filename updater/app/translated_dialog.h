#pragma once

#include "ui/dialog.h"
#include "updater/app/resources/ids.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/translate_windows.h"

namespace updater {

// The base of the updater's dialogs, whose texts all come through the interface language.
class TranslatedDialog : public ui::Dialog {
 public:
  using Dialog::Dialog;

 protected:
  // The result of a dialog that ends because its work cannot go on.
  static constexpr int kAbandoned = 0;

  // Any process can post a message, so the record that one points to is compared, never read.
  static bool IsListResultOf(const CScrivo_ModuleManager& manager, LPARAM address) {
    return address == reinterpret_cast<LPARAM>(&manager.list_result());
  }

  // Applies the language file's texts and geometry.
  void Translate() { ApplyToDialog(handle(), template_id()); }

  // The same, and gives the window the updater's title and icon.
  void TranslateAndBrand() {
    Translate();
    SetText(GetAppTitle());
    SetIcon(IDI_UPDATER);
  }

  void SetItemString(int control, UINT string_id) const {
    Item(control).SetText(LoadLanguageString(string_id));
  }
};

}  // namespace updater
