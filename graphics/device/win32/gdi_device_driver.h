#pragma once

#include <windows.h>

#include "graphics/device/path_painting.h"
#include "graphics/device/render_device_driver.h"

// The size and depth of a device context; for a memory one, those of its bitmap.
DeviceDescription DescribeDevice(HDC dc, int32_t device_class);

// What screens and printers share: paths, clips and opaque bitmaps through GDI. The device context
// is the caller's and must outlive the driver.
class CGdiDeviceDriver : public IKW_RenderDeviceDriver {
 public:
  int32_t GetCapability(Capability id) const override { return device_.Get(id); }
  void PushState() override { SaveDC(dc_); }
  void PopState(bool keep_saved) override;
  bool ClipToFilledPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                        int32_t fill_mode) override;
  bool ClipToStrokedPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                         const CKW_StrokeState& state) override;
  bool RenderPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                  const CKW_StrokeState* state, uint32_t fill_color, uint32_t stroke_color,
                  int32_t fill_mode, const ColorOptions& options, KW_BlendType blend) override;
  bool FillRectangle(const CKW_Rect& rect, uint32_t color, const ColorOptions& options,
                     KW_BlendType blend) override;
  // Any alpha but 0 is drawn opaque.
  bool DrawHairline(const LineSegment& line, uint32_t color, const ColorOptions& options,
                    KW_BlendType blend) override;
  bool GetClipBounds(CKW_Rect& bounds) const override;
  void* GetNativeDC() const override { return dc_; }

  // A copy of the clip region for the caller to delete; null if there is none.
  virtual HRGN GetClipRegion() const;
  virtual bool SelectClipRegion(HRGN region);
  virtual bool DeleteGdiObject(HGDIOBJ object);
  // Draws what lies within the device, with the current pen.
  virtual void DrawLine(const LineSegment& line);

 protected:
  CGdiDeviceDriver(HDC dc, int32_t device_class);

  // For bitmaps that are neither masks nor have alpha.
  bool DrawBitmapBits(const CKW_DIBSource& bitmap, const CKW_Rect& source, int32_t left,
                      int32_t top, KW_IccTransform* transform);
  bool StretchBitmapBits(const CKW_DIBSource& bitmap, const Placement& place, uint32_t flags,
                         KW_IccTransform* transform);

  // Paints the set bits of a 1-bit mask without reading the device.
  bool StretchMaskBits(const CKW_DIBSource& mask, const Placement& place, uint32_t color,
                       const ColorOptions& options);

  HDC dc_;
  DeviceDescription device_;

 private:
  void RenderWithGdi(const PathPainting& painting);
  void DrawUnclipped(const LineSegment& line);
};
