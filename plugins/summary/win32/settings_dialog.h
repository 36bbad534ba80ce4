#pragma once

#include "platform/unique_handle.h"
#include "plugins/summary/dialog_choices.h"
#include "plugins/summary/win32/color_button.h"
#include "ui/dialog.h"

namespace summary {

// Asks how to summarise the active document, starting from the choices of the last summary. OK
// builds the summary, and remembers the choices when that succeeds.
class CSettingsDlg : public ui::Dialog {
 public:
  CSettingsDlg();

 private:
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;
  ui::Reply OnMessage(const ui::Message& message) override;

  void FillLists();
  void FillPageLists();
  void SetLayout(int layout);
  void SetPageRangeMode(int mode);
  void KeepPageInsideDocument(int list_id);
  void OnOpacityTyped();
  void ChooseLineColor();
  int NumberIn(int control_id) const;
  void ReadControls();

  DialogChoices choices_;
  CGW_ColorButton color_button_;
  platform::UniqueBitmap preview_;
};

}  // namespace summary
