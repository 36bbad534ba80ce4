#pragma once

#include "ui/dialog.h"
#include "viewer/win32/dialog_language.h"

namespace viewer {

// What the viewer's dialogs share: a white background, and their texts from the language file.
class WhiteDialog : public ui::Dialog {
 public:
  WhiteDialog(UINT template_id, const CBL_Language& language)
      : Dialog(template_id), language_(language) {}

 protected:
  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;

  const CBL_Language& language() const { return language_; }

 private:
  const CBL_Language& language_;
};

}  // namespace viewer
