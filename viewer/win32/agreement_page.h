#pragma once

#include <string>

#include "platform/unique_handle.h"
#include "ui/html_view.h"
#include "viewer/win32/png_static.h"
#include "viewer/win32/white_dialog.h"

namespace viewer {

using CLicenseInfoView = ui::HtmlView;

// The agreement itself, with its pictures and the choice that enables the parent's "Next" button.
class CFirstPageDlg : public WhiteDialog {
 public:
  CFirstPageDlg(const CBL_Language& language, std::wstring license_path);

 private:
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnDestroy() override { html_view_.Stop(); }

  ui::WindowRef Parent() const { return ui::WindowRef(GetParent(handle())); }
  void PlacePage() const;
  void BuildAgreementPage();
  // Returns the button's new bottom.
  int PlaceRadioButton(int id, int left, int above) const;
  std::wstring BannerText() const;
  void UpdateNextButton() const;

  const std::wstring license_path_;
  // Held while it is shown, so that it stays the file that was judged.
  platform::UniqueFile license_document_;
  const platform::UniqueFont banner_font_;
  CLicenseInfoView html_view_;
  CPNGStatic side_image_;
  CPNGStatic banner_;
};

}  // namespace viewer
