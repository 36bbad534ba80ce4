#pragma once

#include <cstdint>
#include <span>

#include "core/geometry.h"
#include "core/object.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/device/drawing_arguments.h"
#include "graphics/path/line_segment.h"
#include "graphics/path/path_point_list.h"
#include "graphics/path/stroke_state.h"

class CKW_FaceCacheMap;
struct CKW_FontInstance;

enum class Capability : int32_t {
  kDeviceClass = 1,
  kPixelWidth,
  kPixelHeight,
  kBitsPerPixel,
  kMillimetreWidth,  // Printers only.
  kMillimetreHeight,
  kRenderCaps,
};

inline constexpr int32_t kDisplayDevice = 1;
inline constexpr int32_t kPrinterDevice = 2;

// The bits of Capability::kRenderCaps.
inline constexpr int32_t kCapReadPixels = 0x001;
inline constexpr int32_t kCapDrawing = 0x002;  // Every device has it.
inline constexpr int32_t kCapAlphaPaths = 0x010;
inline constexpr int32_t kCapAlphaBitmaps = 0x020;
inline constexpr int32_t kCapCmykOutput = 0x200;

// What a device is, as GetCapability reports it.
struct DeviceDescription {
  // 0 for an unknown id.
  int32_t Get(Capability id) const;

  int32_t device_class = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits_per_pixel = 0;
  int32_t width_mm = 0;
  int32_t height_mm = 0;
  int32_t render_caps = 0;
};

// A device to draw on, in its own pixels, used by one thread at a time.
//
// It may refuse any drawing request by answering false; the caller must then get the result another
// way, such as by compositing a bitmap and handing that over. A null matrix is the identity. The
// colour that comes with a bitmap is used only if that is a mask.
class IKW_RenderDeviceDriver : public CKW_Object {
 public:
  virtual ~IKW_RenderDeviceDriver() = default;

  virtual int32_t GetCapability(Capability id) const = 0;
  virtual bool IsPostScriptDriver() const { return false; }
  virtual bool BeginOutput() { return true; }
  virtual void EndOutput() {}

  virtual void PushState() = 0;
  // With `keep_saved` the same state can be restored again.
  virtual void PopState(bool keep_saved) = 0;

  virtual bool ClipToFilledPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                                int32_t fill_mode) = 0;
  virtual bool ClipToStrokedPath(const CKW_PathPointList&, const CKW_AffineMatrix*,
                                 const CKW_StrokeState&) {
    return false;
  }

  // Without a stroke state nothing is stroked.
  virtual bool RenderPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                          const CKW_StrokeState* state, uint32_t fill_color, uint32_t stroke_color,
                          int32_t fill_mode, const ColorOptions& options, KW_BlendType blend) = 0;
  virtual bool PlotPixel(int32_t /*x*/, int32_t /*y*/, uint32_t /*color*/, const ColorOptions&) {
    return false;
  }
  virtual bool FillRectangle(const CKW_Rect&, uint32_t /*color*/, const ColorOptions&,
                             KW_BlendType) {
    return false;
  }
  virtual bool DrawHairline(const LineSegment&, uint32_t /*color*/, const ColorOptions&,
                            KW_BlendType) {
    return false;
  }

  virtual bool GetClipBounds(CKW_Rect& bounds) const = 0;

  // Fills the bitmap with the device's pixels from (left, top) on.
  virtual bool ReadPixels(CKW_DIBitmap&, int32_t /*left*/, int32_t /*top*/, KW_IccTransform*) {
    return false;
  }
  virtual CKW_DIBitmap* GetBackdropBitmap() { return nullptr; }

  // Draws the `source` part of the bitmap at its own size, with its corner at (left, top).
  virtual bool BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color, const CKW_Rect& source,
                          int32_t left, int32_t top, KW_BlendType blend,
                          const ColorOptions& options) = 0;
  // `clip`, if given, is the part that can be seen; the device need not draw the rest, but may.
  virtual bool StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                             const CKW_Rect* clip, uint32_t flags, const ColorOptions& options,
                             KW_BlendType blend) = 0;

  // Draws the bitmap into the unit square under `matrix`, with its first row at y = 1. A `handle`
  // other than null means that the work is not finished and must be continued or cancelled.
  virtual bool StartTransformedBitmap(const CKW_DIBSource& bitmap, int32_t alpha, uint32_t color,
                                      const CKW_AffineMatrix& matrix, uint32_t flags, void*& handle,
                                      const ColorOptions& options, KW_BlendType blend) = 0;
  virtual bool ContinueTransformedBitmap(void* /*handle*/, IKW_PauseCheck*) { return false; }
  virtual void CancelTransformedBitmap(void* /*handle*/) {}

  // Without a cache map, that of the graphics module is used.
  virtual bool DrawGlyphRun(std::span<const GlyphPosition>, const CKW_FontInstance&,
                            CKW_FaceCacheMap*, const CKW_AffineMatrix*, float /*font_size*/,
                            uint32_t /*color*/, const ColorOptions&) {
    return false;
  }

  // The HDC of a device that has one.
  virtual void* GetNativeDC() const { return nullptr; }
};
