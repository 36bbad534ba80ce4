#pragma once

#include <windows.h>

#include <string_view>

#include "platform/unique_handle.h"

namespace ui {

// A device context that is given back at the end of the scope.
class ScopedDc {
 public:
  ScopedDc(const ScopedDc&) = delete;
  ScopedDc& operator=(const ScopedDc&) = delete;

  HDC get() const { return dc_; }

 protected:
  explicit ScopedDc(HDC dc) : dc_(dc) {}
  ~ScopedDc() = default;

  HDC dc_;
};

// The client area of a window, or the screen for null.
class ClientDc : public ScopedDc {
 public:
  explicit ClientDc(HWND window) : ScopedDc(GetDC(window)), window_(window) {}
  ~ClientDc() { ReleaseDC(window_, dc_); }

 private:
  HWND window_;
};

// The painting of one WM_PAINT.
class PaintDc : public ScopedDc {
 public:
  explicit PaintDc(HWND window) : ScopedDc(nullptr), window_(window) {
    dc_ = BeginPaint(window, &paint_);
  }
  ~PaintDc() { EndPaint(window_, &paint_); }

  const RECT& update_box() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

// Draws into or from a bitmap, which must outlive it.
class MemoryDc : public ScopedDc {
 public:
  MemoryDc(HDC compatible, HBITMAP bitmap) : ScopedDc(CreateCompatibleDC(compatible)) {
    SelectObject(dc_, bitmap);
  }
  ~MemoryDc() { DeleteDC(dc_); }
};

// Undoes, at the end of the scope, every selection, colour and mode set on a device context.
class SavedDcState : public ScopedDc {
 public:
  explicit SavedDcState(HDC dc) : ScopedDc(dc), state_(SaveDC(dc)) {}
  ~SavedDcState() { RestoreDC(dc_, state_); }

 private:
  int state_;
};

// The size on the screen of one line of text.
inline SIZE MeasureText(std::wstring_view text, HFONT font) {
  const ClientDc screen(nullptr);
  const platform::ScopedSelection selection(screen.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(screen.get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace ui
