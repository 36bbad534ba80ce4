/*
 * Turns the device driver calls for a PostScript printer into calls on a generator, whose text
 * CPSOutput passes to the printer in packets. Init() must come first: it builds the output, hands
 * it to the generator and repeats the clip of the device context in PostScript. The methods that
 * take a blend mode or an alpha test it before they call the generator, so a refused call writes
 * nothing.
 */
#include "graphics/device/win32/ps_printer_driver.h"

#include "core/owned_memory.h"
#include "graphics/device/blit_area.h"
#include "graphics/device/win32/gdi_device_driver.h"
#include "graphics/device/win32/gdi_objects.h"

bool CPSOutput::AllocateBuffer() {
  packet_ = std::make_unique<Packet>();
  return packet_ != nullptr;
}

void CPSOutput::WriteText(std::string_view text) {
  Packet& packet = *packet_;
  // Each round takes at most 1024 bytes and drops what it sent: 2500 bytes go out as 1024, 1024
  // and 452. Empty text sends nothing.
  for (; !text.empty(); text.remove_prefix(packet.length)) {
    packet.length = static_cast<WORD>(text.copy(packet.text, sizeof packet.text));
    // The size covers the count and the bytes in use, not the whole packet.
    ExtEscape(dc_, PASSTHROUGH, sizeof packet.length + packet.length,
              reinterpret_cast<const char*>(&packet), 0, nullptr);
  }
}

bool CPSPrinterDriver::Init(HDC dc, int32_t level, int32_t options) {
  const bool cmyk = options != 0;
  dc_ = dc;
  device_ = DescribeDevice(dc, kPrinterDevice);
  if (cmyk) device_.render_caps |= kCapCmykOutput;
  // The output needs its buffer before the generator gets it, since text may be written from then
  // on.
  if (!output_.emplace(dc).AllocateBuffer()) return false;
  generator_.Init(*output_, level, device_.width, device_.height, cmyk);
  // GDI does not clip what passes through it.
  const platform::UniqueRegion clip = CopyClipRegion(dc);
  // Without a clip region there is nothing to repeat.
  return !clip || ClipToRegion(clip.get());
}

bool CPSPrinterDriver::ClipToRegion(HRGN region) {
  // Called without a buffer, GetRegionData answers the size that it needs.
  const DWORD size = GetRegionData(region, 0, nullptr);
  KW_Buffer<uint8_t> bytes;
  if (!bytes.AllocateUninitialized(size)) return false;
  auto* const data = reinterpret_cast<RGNDATA*>(bytes.data());
  // A region without readable data leaves the page clip as it is and counts as success.
  if (size == 0 || GetRegionData(region, size, data) == 0) return true;
  CKW_PathPointList path;
  // The rectangles together form one path, so that the clip is their union; clipping to one after
  // the other would leave just their overlap.
  for (const RECT& rect : std::span(reinterpret_cast<RECT*>(data->Buffer), data->rdh.nCount)) {
    if (!path.AddRectangle(rect.left, rect.bottom, rect.right, rect.top)) return false;
  }
  return generator_.ClipPageToPath(path);
}

bool CPSPrinterDriver::BeginOutput() {
  generator_.BeginDocumentOutput();
  return true;
}

bool CPSPrinterDriver::ClipToFilledPath(const CKW_PathPointList& path,
                                        const CKW_AffineMatrix* matrix, int32_t fill_mode) {
  return generator_.ClipToPathFill(path, matrix, fill_mode);
}

bool CPSPrinterDriver::ClipToStrokedPath(const CKW_PathPointList& path,
                                         const CKW_AffineMatrix* matrix,
                                         const CKW_StrokeState& state) {
  return generator_.ClipToPathStroke(path, matrix, state);
}

bool CPSPrinterDriver::RenderPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                                  const CKW_StrokeState* state, uint32_t fill_color,
                                  uint32_t stroke_color, int32_t fill_mode,
                                  const ColorOptions& options, KW_BlendType blend) {
  return blend == KW_BlendType::kNormal &&
         generator_.FillAndStrokePath(path, matrix, state, fill_color, stroke_color, fill_mode,
                                      options);
}

bool CPSPrinterDriver::GetClipBounds(CKW_Rect& bounds) const {
  bounds = generator_.clip_box();
  return true;
}

bool CPSPrinterDriver::BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                  const CKW_Rect& source, int32_t left, int32_t top,
                                  KW_BlendType blend, const ColorOptions& options) {
  if (blend != KW_BlendType::kNormal) return false;
  // A whole bitmap needs no copy.
  if (source == BoundsOf(bitmap)) return generator_.BlitImage(bitmap, color, left, top, options);
  const BlitArea area(bitmap, source, left, top);
  // Nothing of the source is left to draw, which is no failure.
  if (area.IsEmpty()) return true;
  // BlitImage() takes no source rectangle, so the wanted part is cloned and placed at the corner
  // that BlitArea worked out. A failed clone gives false.
  const auto part = bitmap.Clone(&area.source);
  return part && generator_.BlitImage(*part, color, area.dest.left, area.dest.top, options);
}

bool CPSPrinterDriver::StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color,
                                     const Placement& place, const CKW_Rect*, uint32_t flags,
                                     const ColorOptions& options, KW_BlendType blend) {
  return blend == KW_BlendType::kNormal &&
         generator_.StretchImage(bitmap, color, place, flags, options);
}

bool CPSPrinterDriver::StartTransformedBitmap(const CKW_DIBSource& bitmap, int32_t alpha,
                                              uint32_t color, const CKW_AffineMatrix& matrix,
                                              uint32_t flags, void*& handle,
                                              const ColorOptions& options, KW_BlendType blend) {
  // The image is written in full by this one call, so there is no work to continue and the handle
  // stays null, also on refusal.
  handle = nullptr;
  return blend == KW_BlendType::kNormal && alpha >= kOpaque &&
         generator_.DrawImage(bitmap, color, matrix, flags, options);
}

bool CPSPrinterDriver::DrawGlyphRun(std::span<const GlyphPosition> glyphs,
                                    const CKW_FontInstance& font, CKW_FaceCacheMap* caches,
                                    const CKW_AffineMatrix* matrix, float font_size, uint32_t color,
                                    const ColorOptions& options) {
  return generator_.DrawGlyphs(glyphs, font, caches, matrix, font_size, color, options);
}
