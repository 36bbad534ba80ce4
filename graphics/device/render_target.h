#pragma once

#include <cstdint>
#include <memory>

#include "graphics/device/render_device_driver.h"

// What an application draws through. It keeps the device's size and clip box as they were when the
// driver was attached. Without a driver, drawing fails.
class CKW_RenderTarget {
 public:
  void AttachDriver(std::unique_ptr<IKW_RenderDeviceDriver> driver);
  void RefreshDeviceInfo();

  IKW_RenderDeviceDriver* driver() const { return driver_.get(); }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t bits_per_pixel() const { return bits_per_pixel_; }
  int32_t render_caps() const { return render_caps_; }
  int32_t device_class() const { return device_class_; }
  const CKW_Rect& clip_box() const { return clip_box_; }

  // A negative size mirrors the bitmap. `flags` are those of scale_flags.h. True also when nothing
  // of the bitmap can be seen.
  bool StretchBitmap(const CKW_DIBSource& bitmap, int32_t left, int32_t top, int32_t width,
                     int32_t height, uint32_t flags = 0, KW_IccTransform* transform = nullptr,
                     KW_BlendType blend = KW_BlendType::kNormal);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bits_per_pixel_ = 0;
  int32_t render_caps_ = 0;
  int32_t device_class_ = 0;
  CKW_Rect clip_box_;
  std::unique_ptr<IKW_RenderDeviceDriver> driver_;
};
