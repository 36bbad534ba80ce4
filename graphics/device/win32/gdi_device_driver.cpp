/*
 * Draws on a Windows device context with GDI and passes some paths to GDI+ when that is available.
 * RenderPath resolves the colours once into a PathPainting, which the helpers and RenderWithGdi
 * then read. The clip, fill mode, pen, brush and current path are all state of dc_, so each must
 * be set up before the GDI call that uses it. device_ is filled at construction and later guides
 * the choice of GDI+ and the cutting of dashed lines. Blend modes other than normal are refused
 * with false.
 */
#include "graphics/device/win32/gdi_device_driver.h"

#include <cstdlib>
#include <optional>

#include "graphics/device/win32/gdi_objects.h"
#include "graphics/device/win32/gdiplus_paths.h"
#include "graphics/win32/platform_data.h"

namespace {

// FillRule strips the flags first, so kFillWinding | kFillAliased still selects WINDING.
int PolyFillMode(int32_t fill_mode) {
  return FillRule(fill_mode) == kFillWinding ? WINDING : ALTERNATE;
}

// GDI would fill no pixel of a shape that is less than one wide or high, so a line stands for it.
std::optional<LineSegment> LineForThinFill(const PathPainting& painting) {
  // A stroke with a colour makes the shape visible by itself, so no substitute line is needed.
  if (!painting.Fills() || (painting.state && painting.stroke != 0)) return std::nullopt;
  CKW_RectF bounds = painting.path.GetBounds();
  if (painting.matrix) bounds.Transform(*painting.matrix);
  const CKW_Rect inner = bounds.GetInnerRect();
  const float left = static_cast<float>(inner.left);
  const float top = static_cast<float>(inner.top);
  // LineTo leaves out its end point, so the end is set one further on. A shape that is thin both
  // ways gets the vertical line, as the width is tested first.
  if (inner.Width() <= 0) return LineSegment{left, top, left, inner.bottom + 1.0f};
  if (inner.Height() <= 0) return LineSegment{left, top, inner.right + 1.0f, top};
  return std::nullopt;
}

// GDI draws such a frame exactly on the pixels, where GDI+ would blur it.
bool IsOnePixelFrame(const PathPainting& painting) {
  const CKW_AffineMatrix* const matrix = painting.matrix;
  // Under a pure translation a line width of 1 stays one device pixel; a scale or rotation would
  // change that.
  const bool only_moved =
      !matrix || (matrix->a == 1 && matrix->b == 0 && matrix->c == 0 && matrix->d == 1);
  return only_moved && painting.state && painting.state->line_width == 1 &&
         painting.path.GetRectangle(matrix, nullptr);
}

bool PrefersGdiplus(const PathPainting& painting, int32_t device_class) {
  const bool wants_smoothing =
      device_class != kPrinterDevice && !(painting.fill_mode & kFillAliased);
  // Tested before the frame exception, because GDI pens and brushes have no alpha: even a
  // one-pixel frame goes to GDI+ if it is translucent.
  if (painting.NeedsAlpha()) return true;
  return (wants_smoothing || painting.IsDashed()) && !IsOnePixelFrame(painting);
}

}  // namespace

DeviceDescription DescribeDevice(HDC dc, int32_t device_class) {
  DeviceDescription device{.device_class = device_class, .render_caps = kCapDrawing};
  BITMAP bitmap;
  // GetDeviceCaps on a memory context describes the device it is compatible with, not the surface,
  // so the size and depth come from the selected bitmap. If GetObjectW fails, the device's values
  // are used.
  if (GetObjectType(dc) == OBJ_MEMDC &&
      GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap)) {
    device.width = bitmap.bmWidth;
    device.height = std::abs(bitmap.bmHeight);
    device.bits_per_pixel = bitmap.bmBitsPixel;
  } else {
    device.width = GetDeviceCaps(dc, HORZRES);
    device.height = GetDeviceCaps(dc, VERTRES);
    device.bits_per_pixel = GetDeviceCaps(dc, BITSPIXEL);
  }
  if (device_class == kPrinterDevice) {
    device.width_mm = GetDeviceCaps(dc, HORZSIZE);
    device.height_mm = GetDeviceCaps(dc, VERTSIZE);
  }
  return device;
}

CGdiDeviceDriver::CGdiDeviceDriver(HDC dc, int32_t device_class)
    : dc_(dc), device_(DescribeDevice(dc, device_class)) {
  const CKW_Win32PlatformData* const platform = CKW_Win32PlatformData::Current();
  // Without platform data the mode is COLORONCOLOR, as on older systems.
  SetStretchBltMode(dc_, platform && platform->is_newer_system ? HALFTONE : COLORONCOLOR);
}

void CGdiDeviceDriver::PopState(bool keep_saved) {
  RestoreDC(dc_, -1);
  // RestoreDC takes the state off the stack, so it is saved again at once for the next PopState to
  // find.
  if (keep_saved) SaveDC(dc_);
}

bool CGdiDeviceDriver::GetClipBounds(CKW_Rect& bounds) const {
  RECT box;
  // An empty clip is not an error: it gives an empty box and true.
  if (GetClipBox(dc_, &box) == ERROR) return false;
  bounds = {box.left, box.top, box.right, box.bottom};
  return true;
}

// release() gives up ownership, so the caller must delete the region, for which DeleteGdiObject
// will do.
HRGN CGdiDeviceDriver::GetClipRegion() const { return CopyClipRegion(dc_).release(); }

bool CGdiDeviceDriver::SelectClipRegion(HRGN region) {
  // GDI selects a copy, so the region stays the caller's. A null region removes the clip.
  SelectClipRgn(dc_, region);
  return true;
}

bool CGdiDeviceDriver::DeleteGdiObject(HGDIOBJ object) {
  DeleteObject(object);
  return true;
}

bool CGdiDeviceDriver::ClipToFilledPath(const CKW_PathPointList& path,
                                        const CKW_AffineMatrix* matrix, int32_t fill_mode) {
  // A rectangle needs no GDI path. It is widened to whole pixels, so pixels that its edges only
  // partly cover remain drawable.
  if (CKW_RectF rect; path.count() == 5 && path.GetRectangle(matrix, &rect)) {
    const CKW_Rect outer = rect.GetOuterRect();
    IntersectClipRect(dc_, outer.left, outer.top, outer.right, outer.bottom);
    return true;
  }
  KW_BuildGdiPath(path, matrix, dc_);
  // SelectClipPath turns the path into a region by the current fill mode, so the mode has to be
  // set first.
  SetPolyFillMode(dc_, PolyFillMode(fill_mode));
  SelectClipPath(dc_, RGN_AND);
  return true;
}

bool CGdiDeviceDriver::ClipToStrokedPath(const CKW_PathPointList& path,
                                         const CKW_AffineMatrix* matrix,
                                         const CKW_StrokeState& state) {
  // Only the pen's shape matters here, so its colour is arbitrary. The pen is declared before the
  // selection so that it is deselected before it is deleted.
  const platform::UniquePen pen = KW_CreateGdiPen(state, kOpaqueBlack, matrix);
  const platform::ScopedSelection selection(dc_, pen.get());
  KW_BuildGdiPath(path, matrix, dc_);
  // Replaces the path by the outline of its stroke as the selected pen would draw it. That outline
  // can overlap itself, and WINDING keeps the overlaps inside the clip where ALTERNATE would leave
  // holes.
  WidenPath(dc_);
  SetPolyFillMode(dc_, WINDING);
  return SelectClipPath(dc_, RGN_AND);
}

bool CGdiDeviceDriver::RenderPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                                  const CKW_StrokeState* state, uint32_t fill_color,
                                  uint32_t stroke_color, int32_t fill_mode,
                                  const ColorOptions& options, KW_BlendType blend) {
  if (blend != KW_BlendType::kNormal) return false;
  if (path.count() == 0) return true;
  const PathPainting painting{.path = path,
                              .matrix = matrix,
                              .state = state,
                              .fill = options.ResolveFill(fill_color),
                              .stroke = options.ResolveStroke(stroke_color),
                              .fill_mode = fill_mode};
  // The substitute line and the refusal of alpha below apply only without GDI+.
  if (const CKW_GdiplusExtension* const gdiplus = AvailableGdiplus()) {
    if (PrefersGdiplus(painting, device_.device_class) &&
        KW_GdipRenderPath(*gdiplus, dc_, painting)) {
      return true;
    }
  } else if (const std::optional<LineSegment> line = LineForThinFill(painting)) {
    // The fill is already resolved, so default options keep DrawHairline from converting it a
    // second time.
    return DrawHairline(*line, painting.fill, {}, blend);
  } else if (painting.NeedsAlpha()) {
    return false;
  }
  RenderWithGdi(painting);
  return true;
}

void CGdiDeviceDriver::RenderWithGdi(const PathPainting& painting) {
  // Both must outlive the selections below: locals are destroyed in reverse order, and GDI does
  // not delete a pen or brush that is still selected.
  platform::UniquePen pen;
  platform::UniqueBrush brush;
  if (painting.Strokes()) {
    SetMiterLimit(dc_, painting.state->miter_limit, nullptr);
    pen = KW_CreateGdiPen(*painting.state, painting.stroke, painting.matrix);
  }
  if (painting.Fills()) {
    SetPolyFillMode(dc_, PolyFillMode(painting.fill_mode));
    brush = KW_CreateGdiBrush(painting.fill);
  }
  if (!pen && !brush) return;
  const platform::ScopedSelection pen_selection(dc_, pen.get());
  const platform::ScopedSelection brush_selection(dc_, brush.get());

  // GDI works through every dash of a line, even far outside the device.
  if (pen && painting.IsDashed() && painting.path.count() == 2) {
    const KW_PathPoint start = painting.path.points()[0].Transformed(painting.matrix);
    const KW_PathPoint end = painting.path.points()[1].Transformed(painting.matrix);
    // DrawLine cuts the line to the device first. A single line encloses no area, so skipping the
    // brush loses nothing.
    DrawLine({start.x, start.y, end.x, end.y});
    return;
  }
  KW_BuildGdiPath(painting.path, painting.matrix, dc_);
  if (pen && brush) {
    // Stroking or filling uses up the path, so doing both takes this one combined call; a FillPath
    // would leave nothing for StrokePath.
    StrokeAndFillPath(dc_);
  } else if (pen) {
    StrokePath(dc_);
  } else {
    FillPath(dc_);
  }
}

bool CGdiDeviceDriver::FillRectangle(const CKW_Rect& rect, uint32_t color,
                                     const ColorOptions& options, KW_BlendType blend) {
  if (blend != KW_BlendType::kNormal) return false;
  const KW_ArgbColor argb = options.ResolveFill(color);
  // Alpha 0 counts as done, since nothing would show; 1 to 254 is refused, so that the caller can
  // composite instead.
  if (AlphaOf(argb) != kOpaque) return AlphaOf(argb) == 0;
  const RECT area{rect.left, rect.top, rect.right, rect.bottom};
  // FillRect leaves out the right and bottom edges, and the temporary brush lives until the call
  // has returned.
  FillRect(dc_, &area, KW_CreateGdiBrush(argb).get());
  return true;
}

bool CGdiDeviceDriver::DrawHairline(const LineSegment& line, uint32_t color,
                                    const ColorOptions& options, KW_BlendType blend) {
  if (blend != KW_BlendType::kNormal) return false;
  const auto [alpha, rgb] = KW_ArgbToColorRef(options.ResolveFill(color));
  if (alpha == 0) return true;
  const platform::UniquePen pen(CreatePen(PS_SOLID, 1, rgb));
  const platform::ScopedSelection selection(dc_, pen.get());
  DrawUnclipped(line);
  return true;
}

void CGdiDeviceDriver::DrawLine(const LineSegment& line) {
  // A line wholly outside the device gives no segment, and nothing is drawn.
  if (const auto inside = KW_ClipSegmentToRect(line, {0, 0, device_.width, device_.height})) {
    DrawUnclipped(*inside);
  }
}

// Uses whichever pen is selected, so callers must select theirs first. The end pixel is not drawn:
// a line from y 2 to 6 covers rows 2 to 5.
void CGdiDeviceDriver::DrawUnclipped(const LineSegment& line) {
  MoveToEx(dc_, KW_Round(line.x1), KW_Round(line.y1), nullptr);
  LineTo(dc_, KW_Round(line.x2), KW_Round(line.y2));
}
