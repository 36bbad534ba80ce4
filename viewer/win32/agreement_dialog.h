#pragma once

#include <string>

#include "viewer/win32/agreement_page.h"
#include "viewer/win32/white_dialog.h"

namespace viewer {

// The viewer's window. It ends with IDOK only when the user has accepted the agreement.
class CPactglass_ExeDlg : public WhiteDialog {
 public:
  CPactglass_ExeDlg(const CBL_Language& language, const std::wstring& license_path);

 private:
  bool OnInitDialog() override;
  ui::Reply OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  void OnOK() override { FinishAndRegister(); }
  void OnCancel() override;
  void OnDestroy() override;

  void CreateAgreementPage();
  void ShowPage() const;
  void FinishAndRegister();
  void SetupScrollBar() const;
  void Scroll(int request, int thumb) const;
  int LineHeight() const;
  void PaintIcon() const;

  CFirstPageDlg agreement_page_;
};

}  // namespace viewer
