/*
 * A picture is copied from the screen, not from the window, so whatever covers the window shows in
 * it. The constructor fills pixels_ row by row from the top; PixelAt and CountPixels read it as
 * COLORREF values, and SavePng writes it through GDI+.
 */
#include "tests/support/win32/screenshot.h"

#include <objidl.h>
// GDI+ needs the COM declarations above.
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "ui/gdi.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder = {
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// The pixels hold red in the high byte and COLORREF holds it in the low one: 0x00FF8000 becomes
// 0x000080FF.
COLORREF ToColor(uint32_t pixel) { return RGB(pixel >> 16, pixel >> 8, pixel); }

class GdiplusScope {
 public:
  GdiplusScope() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  ~GdiplusScope() { Gdiplus::GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace

Screenshot::Screenshot(ui::WindowRef window) {
  const RECT rect = window.ScreenRect();
  width_ = ui::Width(rect);
  height_ = ui::Height(rect);
  pixels_.resize(static_cast<size_t>(width_) * height_);

  const ui::ClientDc screen(nullptr);
  const platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width_, height_));
  // The memory DC is a temporary that ends with this statement: GetDIBits below needs a bitmap
  // that is not selected into a DC.
  BitBlt(ui::MemoryDc(screen.get(), bitmap.get()).get(), 0, 0, width_, height_, screen.get(),
         rect.left, rect.top, SRCCOPY);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = width_;
  // A negative height asks for the top row first, which the index in PixelAt relies on. At 32 bits
  // a pixel the rows have no padding.
  format.bmiHeader.biHeight = -height_;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  GetDIBits(screen.get(), bitmap.get(), 0, height_, pixels_.data(), &format, DIB_RGB_COLORS);
}

COLORREF Screenshot::PixelAt(int x, int y) const {
  // at() checks the whole index only, so x must be below the width: in a picture 100 wide, (100,
  // 0) reads the pixel at (0, 1).
  return ToColor(pixels_.at(static_cast<size_t>(y) * width_ + x));
}

size_t Screenshot::CountPixels(COLORREF color) const {
  return std::ranges::count(pixels_, color, ToColor);
}

void Screenshot::SavePng(const std::filesystem::path& file) const {
  // Declared first and so destroyed last: GDI+ must not shut down before `image` is gone.
  const GdiplusScope gdiplus;
  // GDI+ wants writable memory and uses it in place, so it gets a copy that outlives `image`.
  std::vector<uint32_t> pixels = pixels_;
  Gdiplus::Bitmap image(width_, height_, static_cast<int>(width_ * sizeof(uint32_t)),
                        PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels.data()));
  if (image.Save(file.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void SaveScreenshot(ui::WindowRef window, const std::filesystem::path& file) {
  // Nothing tells when another process has painted and the display has caught up.
  constexpr DWORD kPaintMilliseconds = 700;
  Sleep(kPaintMilliseconds);
  Screenshot(window).SavePng(file);
}

void KeepScreenshot(ui::WindowRef window, const std::wstring& name) {
  // Without the environment variable nothing happens, and the wait for painting is spared too.
  if (const wchar_t* folder = _wgetenv(L"TESSELO_SCREENSHOTS")) {
    SaveScreenshot(window, std::filesystem::path(folder) / (name + L".png"));
  }
}

}  // namespace test
