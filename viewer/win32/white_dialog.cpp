#include "viewer/win32/white_dialog.h"

#include "viewer/win32/resource_ids.h"

namespace viewer {

bool WhiteDialog::OnInitDialog() {
  if (!(Style() & WS_CHILD)) SetIcon(IDI_VIEWER);
  language_.ApplyToDialog(handle(), template_id());
  return true;
}

ui::Reply WhiteDialog::OnMessage(const ui::Message& message) {
  if (message.id < WM_CTLCOLORMSGBOX || message.id > WM_CTLCOLORSTATIC) return std::nullopt;
  Default(message);
  if (message.id == WM_CTLCOLORSTATIC) {
    SetBkMode(reinterpret_cast<HDC>(message.wparam), TRANSPARENT);
  }
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

}  // namespace viewer
