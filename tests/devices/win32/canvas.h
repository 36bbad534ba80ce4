/*
 * Gives Windows tests a small surface that GDI draws on and that they can read back as a Picture.
 * The constructor copies a backdrop into the bitmap's memory, the driver draws through the device
 * context, and Look returns the pixels. The free functions shorten RenderPath to a fill or a
 * stroke.
 */
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>

#include "graphics/device/win32/dc_render_target.h"
#include "graphics/win32/platform_data.h"
#include "platform/unique_handle.h"
#include "tests/devices/engine.h"
#include "tests/devices/picture.h"

inline constexpr KW_BlendType kNormal = KW_BlendType::kNormal;

inline CKW_GdiplusExtension& EngineGdiplus() { return CKW_Win32PlatformData::Current()->gdiplus; }

// A DIB section in a memory device context, with the driver that the engine chooses for it.
class Canvas {
 public:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 100;

  // The backdrop must measure kWidth by kHeight, as the section has room for exactly that many
  // pixels.
  explicit Canvas(const Picture& backdrop = Blank()) {
    std::ranges::copy(backdrop.pixels, pixels_);
  }

  static Picture Blank() { return Picture(kWidth, kHeight); }

  HDC dc() const { return dc_.get(); }
  CKW_RenderTarget& target() { return target_; }
  IKW_RenderDeviceDriver* operator->() const { return target_.driver(); }
  IKW_RenderDeviceDriver& operator*() const { return *target_.driver(); }

  Picture Look() const {
    // GDI may hold drawing calls back in a batch, so they must be carried out before the memory is
    // read.
    GdiFlush();
    Picture picture = Blank();
    // GDI does not maintain the fourth byte, so it is set to opaque to match the colours of a
    // Picture.
    std::transform(pixels_, pixels_ + picture.pixels.size(), picture.pixels.begin(),
                   [](uint32_t pixel) { return pixel | kOpaqueBlack; });
    return picture;
  }

 private:
  HBITMAP CreateSection() {
    // The negative height puts the top row first, as in Picture, and rows of 32-bit pixels have no
    // padding. Both let the pixels be copied in one run.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32}};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_),
                            nullptr, 0);
  }

  // Must stay above section_: CreateSection stores the address here, and a later initializer would
  // reset it to null.
  uint32_t* pixels_ = nullptr;
  platform::UniqueBitmap section_{CreateSection()};
  platform::UniqueDc dc_{CreateCompatibleDC(nullptr)};
  // The bitmap has to be selected before the target is built on the context. Destruction runs in
  // reverse, so the target goes first and the bitmap last.
  platform::ScopedSelection selection_{dc(), section_.get()};
  CKW_DCRenderTarget target_{dc()};
};

inline bool Fill(IKW_RenderDeviceDriver& driver, const CKW_PathPointList& path, uint32_t color,
                 int32_t mode = kFillWinding, const CKW_AffineMatrix* matrix = nullptr) {
  return driver.RenderPath(path, matrix, nullptr, color, 0, mode, {}, kNormal);
}

inline bool Stroke(IKW_RenderDeviceDriver& driver, const CKW_PathPointList& path,
                   const CKW_StrokeState& state, uint32_t color, int32_t mode = kFillNone,
                   const CKW_AffineMatrix* matrix = nullptr) {
  return driver.RenderPath(path, matrix, &state, 0, color, mode, {}, kNormal);
}
