#include "viewer/win32/agreement_page.h"

#include <cmath>
#include <utility>

#include "platform/files.h"
#include "ui/controls.h"
#include "ui/gdi.h"
#include "viewer/win32/resource_ids.h"

namespace viewer {
namespace {

// Shares of the page's width and height.
constexpr double kDocumentLeft = 0.2;
constexpr double kDocumentTop = 0.2;
constexpr double kDocumentRight = 0.92;
constexpr double kDocumentBottom = 0.87;
constexpr double kBannerTop = 0.097;
constexpr double kSideImageBottom = 0.65;

// Pixels.
constexpr int kSideImageMargin = 28;
constexpr int kRadioButtonGap = 8;

constexpr double kBannerIndentInSpaces = 2;

// The licence document, which others may then read but neither change, rename nor delete; null
// unless it is an existing file on a disk: a folder would be shown as a folder that lets its files
// be run, and a device or a pipe is no document.
platform::UniqueFile HoldDocument(const std::wstring& path) {
  platform::UniqueFile document = platform::OpenForReading(path);
  BY_HANDLE_FILE_INFORMATION about{};
  if (!document || GetFileType(document.get()) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(document.get(), &about) ||
      (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return {};
  }
  return document;
}

platform::UniqueFont CreateBannerFont() {
  const LOGFONTW font{.lfHeight = 18,
                      .lfWidth = 9,
                      .lfWeight = FW_BOLD,
                      .lfCharSet = GB2312_CHARSET,
                      .lfOutPrecision = OUT_STRING_PRECIS,
                      .lfClipPrecision = CLIP_STROKE_PRECIS,
                      .lfQuality = PROOF_QUALITY,
                      .lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH,
                      .lfFaceName = L"Tahoma"};
  return platform::UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

CFirstPageDlg::CFirstPageDlg(const CBL_Language& language, std::wstring license_path)
    : WhiteDialog(IDD_PAGE, language),
      license_path_(std::move(license_path)),
      banner_font_(CreateBannerFont()) {}

bool CFirstPageDlg::OnInitDialog() {
  WhiteDialog::OnInitDialog();
  PlacePage();
  BuildAgreementPage();
  return true;
}

bool CFirstPageDlg::OnCommand(int id, int) {
  if (id != IDC_ACCEPT && id != IDC_DECLINE) return false;
  UpdateNextButton();
  return true;
}

void CFirstPageDlg::PlacePage() const {
  RECT page = RectInParent();
  page.right = ui::Width(Parent().ScreenRect());
  page.bottom = Parent().Item(IDOK).RectInParent().top;
  Move(page);
}

void CFirstPageDlg::BuildAgreementPage() {
  const RECT page = ClientRect();
  const auto x = [&](double share) { return static_cast<LONG>(ui::Width(page) * share); };
  const auto y = [&](double share) { return static_cast<LONG>(ui::Height(page) * share); };
  const RECT document{x(kDocumentLeft), y(kDocumentTop), x(kDocumentRight), y(kDocumentBottom)};

  // Anything else leaves the view empty.
  license_document_ = HoldDocument(license_path_);
  if (html_view_.Create(L"PactviewInfo", document, handle(), IDC_HTML_VIEW) && license_document_) {
    html_view_.Navigate(license_path_);
  }

  const int accept_bottom = PlaceRadioButton(IDC_ACCEPT, document.left, document.bottom);
  PlaceRadioButton(IDC_DECLINE, document.left, accept_bottom);
  Item<ui::Button>(IDC_ACCEPT).SetChecked(true);

  using enum CPNGStatic::DrawMode;
  side_image_.look = {.draw_mode = kImage, .image_id = IDP_SIDE_IMAGE, .stretch = true};
  side_image_.Create(
      {kSideImageMargin, document.top, document.left - kSideImageMargin, y(kSideImageBottom)},
      handle(), IDC_SIDE_IMAGE);

  banner_.look = {.draw_mode = kImageAndTitle,
                  .image_id = IDP_BANNER,
                  .stretch = true,
                  .label_text = BannerText(),
                  .text_color = RGB(255, 255, 255),
                  .font = banner_font_.get()};
  banner_.Create({document.left, y(kBannerTop), document.right, document.top}, handle(),
                 IDC_BANNER);
}

int CFirstPageDlg::PlaceRadioButton(int id, int left, int above) const {
  const RECT old = Item(id).RectInParent();
  const int top = above + kRadioButtonGap;
  const RECT placed{left, top, old.right, top + ui::Height(old)};
  Item(id).Move(placed);
  return placed.bottom;
}

std::wstring CFirstPageDlg::BannerText() const {
  const double dots_per_inch = GetDeviceCaps(ui::ClientDc(handle()).get(), LOGPIXELSX);
  const double spaces = std::ceil(kBannerIndentInSpaces * dots_per_inch / USER_DEFAULT_SCREEN_DPI);
  return std::wstring(static_cast<size_t>(spaces), L' ') + language().LoadString(IDS_TITLE);
}

void CFirstPageDlg::UpdateNextButton() const {
  if (Item<ui::Button>(IDC_DECLINE).IsChecked()) {
    Parent().Item(IDOK).Disable();
  } else if (Item<ui::Button>(IDC_ACCEPT).IsChecked()) {
    Parent().Item(IDOK).Enable();
  }
}

}  // namespace viewer
