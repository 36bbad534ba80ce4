/*
 * Owns the driver and keeps a copy of its metrics and clip box. StretchBitmap culls against that
 * copy, so after a change of the driver's clip RefreshDeviceInfo must run before the new clip
 * counts here.
 */
#include "graphics/device/render_target.h"

#include <utility>

void CKW_RenderTarget::AttachDriver(std::unique_ptr<IKW_RenderDeviceDriver> driver) {
  driver_ = std::move(driver);
  RefreshDeviceInfo();
}

void CKW_RenderTarget::RefreshDeviceInfo() {
  const auto ask = [this](Capability id) { return driver_ ? driver_->GetCapability(id) : 0; };
  width_ = ask(Capability::kPixelWidth);
  height_ = ask(Capability::kPixelHeight);
  bits_per_pixel_ = ask(Capability::kBitsPerPixel);
  render_caps_ = ask(Capability::kRenderCaps);
  device_class_ = ask(Capability::kDeviceClass);
  // The fallback is the whole device, so the width and height must already have been read.
  if (!driver_ || !driver_->GetClipBounds(clip_box_)) clip_box_ = {0, 0, width_, height_};
}

bool CKW_RenderTarget::StretchBitmap(const CKW_DIBSource& bitmap, int32_t left, int32_t top,
                                     int32_t width, int32_t height, uint32_t flags,
                                     KW_IccTransform* transform, KW_BlendType blend) {
  if (!driver_) return false;
  const Placement place{left, top, width, height};
  CKW_Rect visible = clip_box_;
  // Bounds() is normalised, so a mirrored bitmap is culled correctly too.
  visible.Intersect(place.Bounds());
  if (visible.IsEmpty()) return true;
  // The full placement goes along with the visible part, so clipping does not alter the scale.
  return driver_->StretchBitmap(bitmap, 0, place, &visible, flags, {.transform = transform}, blend);
}
