#include "updater/app/hyperlink.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <utility>

#include "platform/paths.h"
#include "platform/resources.h"
#include "ui/gdi.h"
#include "updater/app/link_targets.h"
#include "updater/win32/interface_language.h"

namespace updater {
namespace {

constexpr UINT_PTR kToolId = 1;
// Results of ShellExecute up to this one are errors.
constexpr INT_PTR kLastShellError = 32;
// The error shown for a program that could not be started.
constexpr int kStartFailedError = 0;
constexpr WORD kHelpViewerHandCursor = 106;

RECT ShrinkToText(RECT rect, SIZE text, DWORD style) {
  if (style & SS_CENTERIMAGE) {
    InflateRect(&rect, 0, -(ui::Height(rect) - text.cy) / 2);
  } else {
    rect.bottom = rect.top + text.cy;
  }
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      InflateRect(&rect, -(ui::Width(rect) - text.cx) / 2, 0);
      break;
    case SS_RIGHT:
      rect.left = rect.right - text.cx;
      break;
    default:
      rect.right = rect.left + text.cx;
  }
  return rect;
}

}  // namespace

void LinkControl::SetLinkTarget(std::wstring target) {
  target_ = std::move(target);
  if (!handle()) return;
  FitToText();
  UpdateToolTip(TTM_SETTOOLINFOW);
}

void LinkControl::SetLinkColors(COLORREF normal, COLORREF visited, COLORREF hover) {
  normal_color_ = normal;
  visited_color_ = visited;
  hover_color_ = hover == kSystemHoverColor ? GetSysColor(COLOR_HIGHLIGHT) : hover;
  Redraw();
}

void LinkControl::MarkVisited(bool visited) {
  visited_ = visited;
  Redraw();
}

void LinkControl::SetHandCursor(HCURSOR cursor) {
  cursor_ = cursor ? UniqueCursor(CopyCursor(cursor)) : LoadDefaultCursor();
}

void LinkControl::SetUnderlined(bool underlined) {
  underlined_ = underlined;
  if (handle()) RebuildFont();
}

void LinkControl::SetFitToText(bool fit) {
  fit_to_text_ = fit;
  FitToText();
}

void LinkControl::FitToText() {
  if (!handle() || !fit_to_text_) return;
  Move(ShrinkToText(RectInParent(), ui::MeasureText(Text(), font_.get()), Style()));
}

void LinkControl::ShowOpenError(int code) const {
  const std::wstring text = L"Unable to open hyperlink:\n\n" + DescribeOpenError(code);
  MessageBoxW(GetAncestor(handle(), GA_ROOT), text.c_str(), GetAppTitle().c_str(), MB_ICONWARNING);
}

LinkControl::UniqueCursor LinkControl::LoadDefaultCursor() const {
  return UniqueCursor(CopyCursor(LoadCursorW(nullptr, IDC_HAND)));
}

void LinkControl::OpenInBrowser(int code_without_browser) {
  const OpenResult result = OpenWithHtmlHandler(target_);
  if (result == OpenResult::kOpened) {
    MarkVisited();
    return;
  }
  MessageBeep(MB_ICONWARNING);
  ShowOpenError(result == OpenResult::kNoHandler ? code_without_browser : kStartFailedError);
}

void LinkControl::OnAttached() {
  ModifyStyle(0, SS_NOTIFY);
  if (target_.empty()) target_ = Text();
  if (Text().empty()) SetText(target_);
  RebuildFont();
  FitToText();
  if (!cursor_) cursor_ = LoadDefaultCursor();
  CreateToolTip();
}

bool LinkControl::PreTranslateMessage(MSG& message) {
  tool_tip_.Send(TTM_RELAYEVENT, 0, &message);
  return false;
}

ui::Reply LinkControl::OnReflected(const ui::Message& message) {
  if (message.id == WM_COMMAND && HIWORD(message.wparam) == STN_CLICKED) {
    OpenTarget();
    return 0;
  }
  if (message.id != WM_CTLCOLORSTATIC) return std::nullopt;
  const HDC dc = reinterpret_cast<HDC>(message.wparam);
  SetTextColor(dc, hovering_ ? hover_color_ : visited_ ? visited_color_ : normal_color_);
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

ui::Reply LinkControl::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_SETCURSOR:
      if (!cursor_) break;
      SetCursor(cursor_.get());
      return TRUE;
    case WM_MOUSEMOVE:
      Default(message);
      TrackHover({GET_X_LPARAM(message.lparam), GET_Y_LPARAM(message.lparam)});
      return 0;
    case WM_CAPTURECHANGED:
      // The browser or a message box has taken the mouse, so no move will say that it left.
      if (reinterpret_cast<HWND>(message.lparam) != handle()) SetHovering(false);
      break;
  }
  return std::nullopt;
}

void LinkControl::RebuildFont() {
  const HGDIOBJ current = Font() ? Font() : GetStockObject(DEFAULT_GUI_FONT);
  LOGFONTW description{};
  GetObjectW(current, sizeof(description), &description);
  description.lfUnderline = underlined_;
  platform::UniqueFont font(CreateFontIndirectW(&description));
  SetFont(font.get());
  font_ = std::move(font);
}

void LinkControl::CreateToolTip() {
  tool_tip_ =
      ui::WindowRef(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0, 0,
                                    0, handle(), nullptr, platform::CurrentModule(), nullptr));
  UpdateToolTip(TTM_ADDTOOLW);
}

void LinkControl::UpdateToolTip(UINT message) {
  TOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE,
                 .hwnd = handle(),
                 .uId = kToolId,
                 .rect = ClientRect(),
                 .lpszText = target_.data()};
  tool_tip_.Send(message, 0, &tool);
}

void LinkControl::TrackHover(POINT mouse) {
  const RECT client = ClientRect();
  const bool inside = PtInRect(&client, mouse);
  if (inside == hovering_) return;
  SetHovering(inside);
  if (inside) {
    SetCapture(handle());
  } else {
    ReleaseCapture();
  }
}

void LinkControl::SetHovering(bool hovering) {
  if (std::exchange(hovering_, hovering) == hovering) return;
  // The link paints no background, so its parent has to wipe the old text.
  const RECT rect = RectInParent();
  RedrawWindow(GetParent(handle()), &rect, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CHyperLink::OpenTarget() {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", GetLinkTarget().c_str(), nullptr, nullptr, SW_SHOW));
  if (result > kLastShellError) {
    MarkVisited();
  } else {
    OpenInBrowser(static_cast<int>(result));
  }
}

void CKWHyperLink::SetLinkTarget(std::wstring target, bool is_mail) {
  is_mail_ = is_mail;
  LinkControl::SetLinkTarget(std::move(target));
}

void CKWHyperLink::OpenTarget() {
  if (is_mail_) {
    ComposeMail(GetAncestor(handle(), GA_ROOT), GetLinkTarget());
  } else {
    OpenInBrowser(SE_ERR_NOASSOC);
  }
}

LinkControl::UniqueCursor CKWHyperLink::LoadDefaultCursor() const {
  const std::wstring path =
      platform::JoinPath(platform::GetShellFolder(CSIDL_WINDOWS), L"winhlp32.exe");
  const platform::UniqueModule viewer(
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  const HCURSOR hand =
      viewer ? LoadCursorW(viewer.get(), MAKEINTRESOURCEW(kHelpViewerHandCursor)) : nullptr;
  // The help viewer of newer systems no longer has the cursor.
  return hand ? UniqueCursor(CopyCursor(hand)) : LinkControl::LoadDefaultCursor();
}

}  // namespace updater
