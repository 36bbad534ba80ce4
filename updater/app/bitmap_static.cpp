#include "updater/app/bitmap_static.h"

#include "platform/resources.h"
#include "ui/gdi.h"

namespace updater {

bool CBitmapStatic::SetBitmap(UINT id, bool reload) {
  if (!bitmap_ || reload) {
    bitmap_.reset(LoadBitmapW(platform::CurrentModule(), MAKEINTRESOURCEW(id)));
    Redraw();
  }
  return static_cast<bool>(bitmap_);
}

ui::Reply CBitmapStatic::OnMessage(const ui::Message& message) {
  if (message.id != WM_PAINT || !bitmap_) return std::nullopt;
  BITMAP size{};
  GetObjectW(bitmap_.get(), sizeof(size), &size);
  const RECT client = ClientRect();
  const ui::PaintDc screen(handle());
  const ui::MemoryDc source(screen.get(), bitmap_.get());
  SetStretchBltMode(screen.get(), HALFTONE);
  StretchBlt(screen.get(), 0, 0, client.right, client.bottom, source.get(), 0, 0, size.bmWidth,
             size.bmHeight, SRCCOPY);
  return 0;
}

}  // namespace updater
