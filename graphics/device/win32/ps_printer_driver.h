/*
 * Declares a device driver that writes PostScript to a Windows printer, and the output that
 * carries its text. The driver owns both the output and the generator that writes to it, while the
 * device context is only borrowed. Init() fills in the device description, which later answers
 * capability queries. BeginOutput() and EndOutput() enclose the document, and destruction ends it
 * too.
 */
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "graphics/device/render_device_driver.h"
#include "graphics/postscript/ps_generator.h"

// Sends text to a printer through the PASSTHROUGH escape.
class CPSOutput final : public IKW_PSOutput {
 public:
  explicit CPSOutput(HDC dc) : dc_(dc) {}

  // Must succeed before any text is written.
  bool AllocateBuffer();
  void WriteText(std::string_view text) override;

 private:
  // The input of one escape.
  struct Packet : CKW_Object {
    // The escape reads the count of bytes first and the bytes right after it, so the order of
    // these two fields matters.
    WORD length;
    char text[1024];
  };

  HDC dc_;
  // Null until AllocateBuffer() succeeds.
  std::unique_ptr<Packet> packet_;
};

// Injects PostScript into the page that the application has started on a printer. It refuses
// translucency and blending.
class CPSPrinterDriver final : public IKW_RenderDeviceDriver {
 public:
  // The members still exist while this body runs, so closing text can go out. After an explicit
  // EndOutput() the generator is asked to finish a second time.
  ~CPSPrinterDriver() override { EndOutput(); }

  // Call it once, before anything else. Options other than 0 select CMYK output. False if memory
  // runs out.
  bool Init(HDC dc, int32_t level, int32_t options);

  int32_t GetCapability(Capability id) const override { return device_.Get(id); }
  bool IsPostScriptDriver() const override { return true; }
  bool BeginOutput() override;
  void EndOutput() override { generator_.FinishDocumentOutput(); }
  void PushState() override { generator_.PushGraphicsState(); }
  void PopState(bool keep_saved) override { generator_.PopGraphicsState(keep_saved); }
  bool ClipToFilledPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                        int32_t fill_mode) override;
  bool ClipToStrokedPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                         const CKW_StrokeState& state) override;
  bool RenderPath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                  const CKW_StrokeState* state, uint32_t fill_color, uint32_t stroke_color,
                  int32_t fill_mode, const ColorOptions& options, KW_BlendType blend) override;
  bool GetClipBounds(CKW_Rect& bounds) const override;
  bool BlitBitmap(const CKW_DIBSource& bitmap, uint32_t color, const CKW_Rect& source, int32_t left,
                  int32_t top, KW_BlendType blend, const ColorOptions& options) override;
  bool StretchBitmap(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                     const CKW_Rect* clip, uint32_t flags, const ColorOptions& options,
                     KW_BlendType blend) override;
  bool StartTransformedBitmap(const CKW_DIBSource& bitmap, int32_t alpha, uint32_t color,
                              const CKW_AffineMatrix& matrix, uint32_t flags, void*& handle,
                              const ColorOptions& options, KW_BlendType blend) override;
  bool DrawGlyphRun(std::span<const GlyphPosition> glyphs, const CKW_FontInstance& font,
                    CKW_FaceCacheMap* caches, const CKW_AffineMatrix* matrix, float font_size,
                    uint32_t color, const ColorOptions& options) override;
  void* GetNativeDC() const override { return dc_; }

 private:
  // Limits the page to the rectangles of `region`; true also if the region has no data.
  bool ClipToRegion(HRGN region);

  HDC dc_ = nullptr;
  DeviceDescription device_;
  // Empty until Init(), as it needs the device context. It is declared before the generator, so
  // that it is destroyed after the object that was given a reference to it.
  std::optional<CPSOutput> output_;
  CKW_PSGenerator generator_;
};
