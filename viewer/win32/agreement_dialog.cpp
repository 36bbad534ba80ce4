#include "viewer/win32/agreement_dialog.h"

#include "platform/registry_key.h"
#include "ui/gdi.h"
#include "viewer/line_scrolling.h"
#include "viewer/win32/filter_registration.h"
#include "viewer/win32/resource_ids.h"

namespace viewer {
namespace {

using platform::RegistryKey;

constexpr wchar_t kPreferencesKey[] =
    LR"(Software\Velmo Software\Velmo TesseloPDF 6.0\Preferences\ZRSetting)";

// The editor reads one digit without a terminator. Another follows it here, so that no registry
// implementation finds a terminator there and counts it in.
void WriteAllowPrint(const RegistryKey& preferences, bool allowed) {
  preferences.Write(L"bAllowPrint", REG_SZ, allowed ? L"11" : L"00", sizeof(wchar_t));
}

// "Back" is its OK button and "Quit" its Cancel button.
class CDeclineTipDlg : public WhiteDialog {
 public:
  explicit CDeclineTipDlg(const CBL_Language& language) : WhiteDialog(IDD_DECLINE, language) {}
};

int RequestedPosition(const SCROLLINFO& bar, int request, int thumb) {
  const int page = static_cast<int>(bar.nPage);
  switch (request) {
    case SB_LINEUP:
      return bar.nPos - 1;
    case SB_LINEDOWN:
      return bar.nPos + 1;
    case SB_PAGEUP:
      return bar.nPos - page;
    case SB_PAGEDOWN:
      return bar.nPos + page;
    case SB_THUMBTRACK:
      return thumb;
    case SB_TOP:
      return bar.nMin;
    case SB_BOTTOM:
      return bar.nMax;
    default:
      return bar.nPos;
  }
}

HICON LargeIcon() { return ui::ResourceIcon(IDI_VIEWER, ui::IconSize::kLarge); }

}  // namespace

CPactglass_ExeDlg::CPactglass_ExeDlg(const CBL_Language& language, const std::wstring& license_path)
    : WhiteDialog(IDD_AGREEMENT, language), agreement_page_(language, license_path) {}

bool CPactglass_ExeDlg::OnInitDialog() {
  WhiteDialog::OnInitDialog();
  CreateAgreementPage();
  SetupScrollBar();
  return true;
}

ui::Reply CPactglass_ExeDlg::OnMessage(const ui::Message& message) {
  if (message.id == WM_VSCROLL) Scroll(LOWORD(message.wparam), HIWORD(message.wparam));
  if (message.id == WM_QUERYDRAGICON) return reinterpret_cast<LRESULT>(LargeIcon());
  if (message.id == WM_PAINT && IsIconic(handle())) {
    PaintIcon();
    return 0;
  }
  return WhiteDialog::OnMessage(message);
}

bool CPactglass_ExeDlg::OnCommand(int id, int) {
  if (id != IDC_PRINT) return false;
  WriteAllowPrint(RegistryKey::Create(HKEY_CURRENT_USER, kPreferencesKey), true);
  return true;
}

void CPactglass_ExeDlg::OnCancel() {
  if (CDeclineTipDlg(language()).DoModal(handle()) != IDOK) EndDialog(IDCANCEL);
}

void CPactglass_ExeDlg::OnDestroy() {
  WriteAllowPrint(RegistryKey::Open(HKEY_CURRENT_USER, kPreferencesKey, KEY_SET_VALUE), false);
  agreement_page_.Destroy();
}

void CPactglass_ExeDlg::CreateAgreementPage() {
  if (!agreement_page_.Create(handle())) return;
  Item(IDOK).Enable();
  ShowPage();
}

void CPactglass_ExeDlg::ShowPage() const {
  agreement_page_.Show();
  Item(IDCANCEL).Show();
  Item(IDOK).SetText(language().LoadString(IDS_NEXT));
}

// The acceptance stands even when the user refuses the elevation.
void CPactglass_ExeDlg::FinishAndRegister() {
  RunElevatedRegistration();
  EndDialog(IDOK);
}

void CPactglass_ExeDlg::SetupScrollBar() const {
  RECT work_area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work_area, 0);
  const std::optional<ScrollRange> range =
      ChooseScrollRange(ui::Height(ScreenRect()), ui::Height(work_area), LineHeight());
  if (range) {
    const SCROLLINFO bar{.cbSize = sizeof(bar),
                         .fMask = SIF_ALL,
                         .nMax = range->last_line,
                         .nPage = static_cast<UINT>(range->page)};
    SetScrollInfo(handle(), SB_VERT, &bar, TRUE);
  }
  ShowScrollBar(handle(), SB_VERT, range.has_value());
}

void CPactglass_ExeDlg::Scroll(int request, int thumb) const {
  SCROLLINFO bar{.cbSize = sizeof(bar), .fMask = SIF_ALL};
  if (!GetScrollInfo(handle(), SB_VERT, &bar)) return;
  const ScrollRange range{bar.nMax, static_cast<int>(bar.nPage)};
  const int position = range.Clamp(RequestedPosition(bar, request, thumb));
  if (position == bar.nPos) return;
  SetScrollPos(handle(), SB_VERT, position, TRUE);
  ScrollWindow(handle(), 0, LineHeight() * (bar.nPos - position), nullptr, nullptr);
}

int CPactglass_ExeDlg::LineHeight() const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(ui::ClientDc(handle()).get(), &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

void CPactglass_ExeDlg::PaintIcon() const {
  const ui::PaintDc dc(handle());
  Send(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.get()));
  const RECT area = ClientRect();
  DrawIcon(dc.get(), (ui::Width(area) - GetSystemMetrics(SM_CXICON) + 1) / 2,
           (ui::Height(area) - GetSystemMetrics(SM_CYICON) + 1) / 2, LargeIcon());
}

}  // namespace viewer
