/*
 * Shows a button whose face is a colour, drawn in answer to the WM_DRAWITEM that comes back from
 * its parent. The colour lives in `color_`, which can be set before the window exists and is read
 * back by the settings dialog.
 */
#include "plugins/summary/win32/color_button.h"

#include "platform/unique_handle.h"
#include "ui/gdi.h"

namespace summary {
namespace {

constexpr COLORREF kDisabledGrey = RGB(0x7D, 0x7D, 0x7D);

}  // namespace

void CGW_ColorButton::SetColor(COLORREF color) {
  color_ = color;
  if (Exists()) Redraw();
}

// The button types are values within one mask, not separate flags, so the old type is cleared
// before the new one is set.
void CGW_ColorButton::OnAttached() { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }

ui::Reply CGW_ColorButton::OnReflected(const ui::Message& message) {
  if (message.id != WM_DRAWITEM) return std::nullopt;
  DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lparam));
  return TRUE;
}

// A dialog would give Return to its default button, since an owner-drawn one cannot become that.
bool CGW_ColorButton::PreTranslateMessage(MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || !HasFocus()) return false;
  // The parent gets BN_CLICKED just as after a mouse click, and the true result keeps Return from
  // the dialog.
  Send(BM_CLICK);
  return true;
}

void CGW_ColorButton::DrawItem(const DRAWITEMSTRUCT& item) const {
  const ui::SavedDcState dc(item.hDC);
  RECT rect = item.rcItem;
  DrawFrameControl(dc.get(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
  // Shrinking by the edge widths keeps the frame visible around the colour.
  InflateRect(&rect, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));

  const bool disabled = item.itemState & (ODS_DISABLED | ODS_GRAYED);
  const platform::UniqueBrush brush(CreateSolidBrush(disabled ? kDisabledGrey : color_));
  FillRect(dc.get(), &rect, brush.get());
  if (!disabled && (item.itemState & (ODS_SELECTED | ODS_FOCUS | ODS_DEFAULT))) {
    DrawFocusRect(dc.get(), &rect);
  }
}

}  // namespace summary
